#pragma once
// Rows of a query on a SQLite file, each row's columns joined with "|" (NULL as "null").
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

inline std::vector<std::string> SqlRows(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    std::vector<std::string> rows;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int n, char** values, char**) {
            std::string row;
            for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "null");
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

}  // namespace test
