#pragma once
#include <string>

// Reads the current GL back buffer and writes it as a PNG; false (with an error line) on failure.
bool WriteScreenshot(const std::string& path, int width, int height);
