#pragma once
// Kind of currency in the currency reports.
enum class AcquisitionType : int { Soft = 0, Premium = 1 };
