// Rows of the small network the model tests share.
//
// Cable K1 (id 1) runs S-1 (well 101, node row 11) -> S-2 (well 102, row 12) ->
// L-3 (location 103, row 13). Splice closure M-1 (201, row 21) stands in S-2 with six
// splice ports 2011..2016 (sockets 3011..3016); switchboard ODF-1 (301, row 31) stands
// in L-3 with connector ports 3101, 3102 (sockets 4011, 4012). S-9 (109, row 19) is a
// well off the route. Cable K2 (id 2) has no fibres unless a test adds them.
#pragma once

constexpr const char* SiecTestowa = R"SQL(
INSERT INTO PASSPORT_TYPE (ID, ID_TYP_SCHEMA, NAZWA) VALUES
  (1, 2, 'studnia'), (2, 41, 'lokalizacja'), (3, 141, 'slup'), (4, 72, 'szafa'),
  (5, 13, 'mufa'), (6, 6, 'przelacznica'), (7, 8, 'urzadzenie');
INSERT INTO STATUS (ID, NAZWA) VALUES (1, 'czynny'), (2, 'planowany');
INSERT INTO TYP_SWIATLOWODU (ID, NAZWA) VALUES (1, 'ZW-NOTKtsd 12J');
INSERT INTO SWIATLOWOD (ID, NR, ID_TYP_SWIATLOWODU) VALUES (1, 'K1', 1), (2, 'K2', 1);
INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ID_WEZEL_PARENT, ELEMENT) VALUES
  (11, 101, 1, 1, NULL, 'S-1'), (12, 102, 1, 1, NULL, 'S-2'), (13, 103, 1, 2, NULL, 'L-3'),
  (19, 109, 1, 1, NULL, 'S-9'), (21, 201, 3, 5, 12, 'M-1'), (31, 301, 23, 6, 13, 'ODF-1');
INSERT INTO WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP, ZAPAS_1, ZAPAS_2,
                         ODLEGLOSC_TRASOWA, ODLEGLOSC_KABLOWA, ODLEGLOSC_OPTYCZNA) VALUES
  (1, 11, 1, 101, 1, 5, 6, 0, 0, 0),
  (2, 12, 1, 101, 2, 7, 8, 120.5, 125, 126),
  (3, 13, 1, 101, 3, 0, 0, 300, 310, 311);
INSERT INTO STUDNIA (ID, OZNACZENIE, X, Y) VALUES (101, 'ST-1', 1.5, 2.5), (102, 'ST-2', 3.5, 4.5);
INSERT INTO LOKALIZACJA (ID, NAZWA, DRUGA_NAZWA, X, Y) VALUES (103, 'Centrala', 'Budynek A', 5.5, 6.5);
INSERT INTO WEZEL_ADRES (ID_PASSPORT_TYPE, ID_ELEMENT, MIASTO, ADRES) VALUES
  (102, 101, 'Gdańsk', 'Długa 1'), (102, 102, 'Gdańsk', 'Długa 2');
INSERT INTO TYP_MUFY (ID, NAZWA) VALUES (1, 'MTOK-96');
INSERT INTO MUFA (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_MUFY) VALUES (201, 'M-1', 0, 12, 1);
INSERT INTO TYP_PRZELACZNICY (ID, NAZWA) VALUES (1, 'ODF 24');
INSERT INTO PRZELACZNICA (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_PRZELACZNICY) VALUES (301, 'ODF-1', 0, 13, 1);
INSERT INTO PORT (ID, NR, ID_WEZEL, ID_URZADZENIE) VALUES
  (2011, '1', 21, 201), (2012, '2', 21, 201), (2013, '3', 21, 201),
  (2014, '4', 21, 201), (2015, '5', 21, 201), (2016, '6', 21, 201),
  (3101, '1', 31, 301), (3102, '2', 31, 301);
INSERT INTO GNIAZDO (ID, NR, ID_TYP_GNIAZDA, ID_PORT, ID_WEZEL, ID_TYP_WEZLA) VALUES
  (3011, '1', -1, 2011, 21, 3), (3012, '2', -1, 2012, 21, 3), (3013, '3', -1, 2013, 21, 3),
  (3014, '4', -1, 2014, 21, 3), (3015, '5', -1, 2015, 21, 3), (3016, '6', -1, 2016, 21, 3),
  (4011, '1', -2, 3101, 31, 23), (4012, '2', -2, 3102, 31, 23);
)SQL";
