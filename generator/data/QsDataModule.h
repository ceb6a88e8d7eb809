// The generator's data module: one connection and every fixed statement of the generator.
#pragma once

#include <string>
#include <vector>

#include "InstrukcjaSql.h"
#include "Oracle.h"
#include "OracleData.h"

class TdmKabel {
public:
    TdmKabel();
    ~TdmKabel(); // logs the connection off
    TdmKabel(const TdmKabel&) = delete;
    TdmKabel& operator=(const TdmKabel&) = delete;

    TOracleSession OracleSession;

    TOracleQuery qWezelKabel;
    TOracleQuery qWlokna;
    TOracleQuery qWloknaSplitera;
    TOracleQuery qSpawyPlanowane;
    TOracleQuery qNumeryWlokien;
    TOracleQuery qGetStudniaInfo;
    TOracleQuery qGetSzafaUlInfo;
    TOracleQuery qGetSlupInfo;
    TOracleQuery qGetWezelKabelInfo;
    TOracleQuery qWloknaMiedzySpliterami;
    TOracleQuery qGetGniazdaSplitera;
    TOracleQuery qPatchcordy;
    TOracleQuery qPatchcordMiedzySpliterami;
    TOracleDataSet qKolory;
    TOracleQuery qTemp;
    TOracleQuery qTempWezel;
    TOracleQuery qWejscie;

    // Copper-cable statements; copied over the optical ones only in copper mode.
    TOracleQuery qWezelKabel_CU;
    TOracleQuery qNumeryPar_CU;
    TOracleQuery qPary_CU;
    TOracleQuery qWloknaSplitera_CU;

    // Logs on with auto-commit. An embedded database is also read once: a file without the table
    // SWIATLOWOD is refused as not the host's database (a locked one as locked). Through ODBC it
    // only logs on.
    void Logon(const std::string& AServerName, const std::string& AUserName, const std::string& APassword);

    // Port numbers of a switchboard in the database's order; never raises: on a database
    // error returns what was read so far.
    std::vector<std::string> SortujPortyPrzelacznicy(const std::vector<std::string>& ANrArray);
};

// Every fixed statement of the data module, in the order a run may send them: the port sort
// creates its table before it fills, reads and drops it.
const std::vector<TInstrukcjaSql>& InstrukcjeModuluDanych();
