// Rules the programs' statements assume of the data, as queries that count the rows
// breaking them. Run over the sample and the synthetic databases.
#pragma once

#include <string>
#include <vector>

struct TRegula {
    std::string Opis;
    std::string Sql; // returns the number of rows that break the rule
};

const std::vector<TRegula>& RegulySpojnosci();
