#pragma once
// Kind of store in the store reports.
enum class StoreType : int { Soft = 0, Premium = 1 };
