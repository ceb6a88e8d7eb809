// Closes a query when the block that opened it is left, also by an exception, so a
// failed read never leaves a statement open on the shared connection.
#pragma once

#include "Oracle.h"

class TOtwarteZapytanie {
public:
    explicit TOtwarteZapytanie(TOracleQuery& AQuery) : FQuery(AQuery) {}
    ~TOtwarteZapytanie() {
        try {
            FQuery.Close();
        } catch (...) {
            // Closing is best effort on the way out; the original error (if any) matters more.
        }
    }
    TOtwarteZapytanie(const TOtwarteZapytanie&) = delete;
    TOtwarteZapytanie& operator=(const TOtwarteZapytanie&) = delete;

private:
    TOracleQuery& FQuery;
};
