/*
 * Fills a database that has the schema but no rows with a sample network. Most tables come from
 * one SQL script. The fibres go through a table-driven insert that computes their colour, tube and
 * stripe. The device template's picture is stored as a blob, and the sequences are then moved past
 * the sample's ids. WypelnijPrzyklad wraps all of this in one savepoint, so a failure anywhere
 * undoes every row already written and rethrows. The system database has its own function because
 * it is filled on its own connection. The picture bytes come from the extern array PrzykladJpg,
 * which both the fill and ObrazPrzykladu use.
 */
#include "Przyklad.h"

#include "Polecenie.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// The sample picture's bytes and their count. Because the stored blob and ObrazPrzykladu read the
// same array, they always hold identical bytes.
extern const unsigned char PrzykladJpg[];
extern const std::size_t PrzykladJpgRozmiar;

namespace {

// Every row except the fibres. Ids follow one scheme so that a reader can tell what a
// row is from its id (PRZYKLAD.md): a port is device id * 100 + k, a socket is port
// id * 10 + s. Rows are written in id order, the order in which the statements without
// ORDER BY return them.
const char* const Dane = R"SQL(
INSERT INTO STATUS (ID, NAZWA) VALUES (1, 'istniejący'), (2, 'planowany');

INSERT INTO PASSPORT_TYPE (ID, ID_TYP_SCHEMA, NAZWA) VALUES
  (102, 2, 'Studnia'),
  (104, 41, 'Lokalizacja'),
  (113, 13, 'Mufa'),
  (140, 4, 'Kabel optyczny'),
  (172, 72, 'Szafa uliczna'),
  (200, 8, 'Urządzenie'),
  (201, 6, 'Przełącznica'),
  (241, 141, 'Słup');

-- Route points.
INSERT INTO STUDNIA (ID, OZNACZENIE, X, Y) VALUES
  (101, 'SK-1', 5423123.5, 6031456.25),
  (102, 'SK-2 przelotowa', 5423300, 6031600),
  (103, 'SK-3', 5423050.75, 6031200),
  (104, 'SK-4', NULL, NULL);
INSERT INTO LOKALIZACJA (ID, NAZWA, DRUGA_NAZWA, X, Y) VALUES
  (201, 'Centrala Oliwa', 'CO-1', 5422900, 6031300.5),
  (202, 'Węzeł Wrzeszcz', NULL, 5424100, 6032050),
  (203, NULL, 'Blok Brzozowa 7', 5422990, 6031150),
  (204, 'Klient Kwiatowa 3', NULL, 5423810, 6031920),
  (205, 'Szkoła Podstawowa nr 5', 'SP5', 5424300.25, 6032200);
INSERT INTO SLUP (ID, X, Y) VALUES (301, 5423450, 6031710.5);
INSERT INTO SZAFA_UL (ID, OZNACZENIE, X, Y) VALUES (401, 'SZU-12', 5423700, 6031850);
INSERT INTO WEZEL_ADRES (ID_PASSPORT_TYPE, ID_ELEMENT, MIASTO, ADRES) VALUES
  (102, 101, 'Gdańsk', 'ul. Grunwaldzka 101'),
  (102, 102, 'Gdańsk', 'ul. Grunwaldzka 150'),
  (102, 103, 'Gdańsk', NULL),
  (172, 401, 'Gdańsk', 'ul. Kołobrzeska 12'),
  (241, 301, 'Gdańsk', 'ul. Słowackiego 5');

-- Node rows. Route points: ID_TYP_WEZLA 1 well, 2 location, 4 pole, 6 street cabinet.
INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ID_WEZEL_PARENT, ELEMENT) VALUES
  (11, 201, 2, 104, NULL, 'L-201'),
  (12, 101, 1, 102, NULL, 'S-101'),
  (13, 102, 1, 102, NULL, 'S-102'),
  (14, 301, 4, 241, NULL, 'P-301'),
  (15, 401, 6, 172, NULL, 'SZ-401'),
  (16, 202, 2, 104, NULL, 'L-202'),
  (17, 103, 1, 102, NULL, 'S-103'),
  (18, 203, 2, 104, NULL, 'L-203'),
  (19, 104, 1, 102, NULL, 'S-104'),
  (20, 204, 2, 104, NULL, 'L-204'),
  (21, 205, 2, 104, NULL, 'L-205'),
-- Device rows: 3 splice closure, 5 device of URZADZENIE, 23 switchboard; the parent is
-- the node row the device stands in (SPL-503 stands in switchboard PR-702).
  (31, 701, 23, 201, 11, 'PR-701'),
  (32, 601, 3, 113, 12, 'M-601'),
  (33, 602, 3, 113, 14, 'M-602'),
  (34, 501, 5, 200, 15, 'SPL-501'),
  (35, 702, 23, 201, 16, 'PR-702'),
  (36, 502, 5, 200, 16, 'SDH-502'),
  (37, 503, 5, 200, 35, 'SPL-503'),
  (38, 504, 5, 200, 16, 'SPL-504'),
  (39, 603, 3, 113, 17, 'M-603');

-- Cables.
INSERT INTO TYP_SWIATLOWODU (ID, NAZWA) VALUES
  (1, 'Z-XOTKtsdD 24J'), (2, 'Z-XOTKtsdD 12J'), (3, 'XOTKtsdD 4J');
INSERT INTO SWIATLOWOD (ID, NR, ID_TYP_SWIATLOWODU, DLUGOSC) VALUES
  (1, 'K-001', 1, 895.2),
  (2, 'K-002', 2, 225),
  (3, 'K-003', 3, 95),
  (4, 'K-004', 2, 150),
  (5, 'K-005', 3, 70),
  (6, 'K-006', 3, 320);

-- Routes: LP along the route, distances of the node from the cable's start.
-- K-005 is stored from its far end, so read from SZ-401 it comes back descending.
INSERT INTO WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP, ZAPAS_1, ZAPAS_2,
                         ODLEGLOSC_TRASOWA, ODLEGLOSC_KABLOWA, ODLEGLOSC_OPTYCZNA) VALUES
  (101, 11, 1, 101, 1, 0, 20, 0, 0, 0),
  (102, 12, 1, 101, 2, 15, 15, 120.5, 135.5, 138.2),
  (103, 13, 1, 101, 3, 0, 0, 310, 330, 336.6),
  (104, 14, 1, 101, 4, 10, 10, 455, 485, 494.7),
  (105, 15, 1, 101, 5, 0, 5, 610, 650, 663),
  (106, 16, 1, 101, 6, 25, 0, 845.2, 895.2, 913.1),
  (201, 12, 2, 101, 1, 10, 0, 0, 0, 0),
  (202, 17, 2, 101, 2, 0, 10, 210, 225, 229.5),
  (301, 17, 3, 101, 1, 0, 0, 0, 0, 0),
  (302, 18, 3, 101, 2, 5, 0, 85, 95, 96.9),
  (401, 14, 4, 101, 1, 0, 0, 0, 0, 0),
  (402, 19, 4, 101, 2, 0, 0, 140, 150, 153),
  (501, 20, 5, 101, 1, 3, 0, 0, 0, 0),
  (502, 15, 5, 101, 2, 0, 2, 60, 70, 71.4),
  (601, 16, 6, 101, 1, 0, 0, 0, 0, 0),
  (602, 21, 6, 101, 2, 0, 0, 300, 320, 326.4),
  (901, 11, 9001, 111, 1, 0, 0, 0, 0, 0),
  (902, 12, 9001, 111, 2, 0, 0, 120.5, 130, 130);

-- Devices.
INSERT INTO TYP_MUFY (ID, NAZWA) VALUES (1, 'FOSC 400'), (2, 'Mufa słupowa MS-24');
INSERT INTO MUFA (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_MUFY) VALUES
  (601, 'M-601', 1, 12, 1),
  (602, 'M-602', 2, 14, 2),
  (603, 'M-603', 1, 17, 1);
INSERT INTO SZAFA_NR_U (ID, NAZWA, U, DZIURA) VALUES
  (1, '1U', 1, 0), (2, '2U', 2, 0), (3, '2U + 1', 2, 1), (4, '3U', 3, 0);
INSERT INTO TYP_PRZELACZNICY (ID, NAZWA) VALUES (1, 'ODF 19" 24 SC duplex');
INSERT INTO PRZELACZNICA (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_PRZELACZNICY, ID_WYMIAR) VALUES
  (701, 'PR-701', 1, 11, 1, 3),
  (702, 'PR-702', 1, 16, 1, 2);
INSERT INTO TYP_URZADZENIA (ID, NAZWA) VALUES (1, 'Splitter'), (2, 'Multiplekser SDH');
INSERT INTO TYP_URZADZENIA_MODEL (ID, NAZWA) VALUES
  (1, '1x8 PLC'), (2, 'SMA-4'), (3, '1x4 PLC'), (4, 'ODF 1U 24');
INSERT INTO KARTOTEKA_URZADZEN (ID, NAZWA) VALUES
  (-3, 'Splitter z wolnymi portami'), (10, 'Multiplekser'), (11, 'Splitter');
INSERT INTO URZADZENIE (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_URZADZENIA, ID_TYP_URZADZENIA_MODEL,
                        ID_KARTOTEKA_URZADZEN, WYSOKOSC, SZEROKOSC, GLEBOKOSC, ID_WYMIAR, ID_PASSPORT_TYPE) VALUES
  (501, 'SPL-501', 1, 15, 1, 1, -3, NULL, NULL, NULL, 1, 200),
  (502, 'SDH-502', 1, 16, 2, 2, 10, 88.9, 482.6, 240, 2, 200),
  (503, 'SPL-503', 1, 35, 1, 3, 11, NULL, NULL, NULL, NULL, 200),
  (504, 'SPL-504', 1, 16, 1, 3, 11, NULL, NULL, NULL, NULL, 200);

-- Ports: ID_WEZEL is the device's own node row; ID_URZADZENIE only for URZADZENIE.
INSERT INTO PORT (ID, NR, ID_WEZEL, ID_URZADZENIE, RZAD, KOLUMNA, STATUS_EKSPL) VALUES
  (50101, 'WE', 34, 501, 1, 1, 0),
  (50102, '1', 34, 501, 1, 2, 0),
  (50103, '2', 34, 501, 1, 3, 0),
  (50104, '3', 34, 501, 1, 4, 0),
  (50105, '4', 34, 501, 1, 5, 0),
  (50106, '5', 34, 501, 1, 6, 0),
  (50107, '6', 34, 501, 1, 7, 0),
  (50108, '7', 34, 501, 1, 8, 0),
  (50109, '8', 34, 501, 1, 9, 0),
  (50201, 'L1', 36, 502, 1, 1, 0),
  (50202, 'L2', 36, 502, 1, 2, 4),
  (50203, 'T1', 36, 502, 2, 1, 0),
  (50204, 'T2', 36, 502, 2, 2, 0),
  (50205, 'T3', 36, 502, 2, 3, 0),
  (50301, 'WE', 37, 503, 1, 1, 0),
  (50302, '1', 37, 503, 1, 2, 0),
  (50303, '2', 37, 503, 1, 3, 0),
  (50304, '3', 37, 503, 1, 4, 0),
  (50305, '4', 37, 503, 1, 5, 0),
  (50401, 'WE', 38, 504, 1, 1, 0),
  (50402, '1', 38, 504, 1, 2, 0),
  (50403, '2', 38, 504, 1, 3, 0),
  (50404, '3', 38, 504, 1, 4, 0),
  (50405, '4', 38, 504, 1, 5, 0),
  (60101, '1', 32, NULL, 1, 1, 0),
  (60102, '2', 32, NULL, 1, 2, 0),
  (60103, '3', 32, NULL, 1, 3, 0),
  (60104, '4', 32, NULL, 1, 4, 0),
  (60201, '1', 33, NULL, 1, 1, 0),
  (60202, '2', 33, NULL, 1, 2, 0),
  (60203, '3', 33, NULL, 1, 3, 0),
  (60204, '4', 33, NULL, 1, 4, 0),
  (60205, '5', 33, NULL, 1, 5, 0),
  (60206, '6', 33, NULL, 1, 6, 0),
  (60207, '7', 33, NULL, 1, 7, 0),
  (60208, '8', 33, NULL, 1, 8, 0),
  (60209, '9', 33, NULL, 1, 9, 0),
  (60210, '10', 33, NULL, 1, 10, 0),
  (60211, '11', 33, NULL, 1, 11, 0),
  (60212, '12', 33, NULL, 1, 12, 0),
  (60213, '13', 33, NULL, 2, 1, 0),
  (60214, '14', 33, NULL, 2, 2, 0),
  (60215, '15', 33, NULL, 2, 3, 0),
  (60301, '1', 39, NULL, 1, 1, 0),
  (60302, '2', 39, NULL, 1, 2, 0),
  (60303, '3', 39, NULL, 1, 3, 0),
  (70101, '1', 31, NULL, 1, 1, 0),
  (70102, '2', 31, NULL, 1, 2, 0),
  (70103, '3', 31, NULL, 1, 3, 0),
  (70104, '4', 31, NULL, 1, 4, 0),
  (70105, '5', 31, NULL, 1, 5, 0),
  (70106, '6', 31, NULL, 1, 6, 0),
  (70111, 'S1', 31, NULL, 2, 1, 0),
  (70112, 'S2', 31, NULL, 2, 2, 0),
  (70113, 'S3', 31, NULL, 2, 3, 0),
  (70114, 'S4', 31, NULL, 2, 4, 0),
  (70201, '1', 35, NULL, 1, 1, 0),
  (70202, '2', 35, NULL, 1, 2, 0),
  (70203, '10', 35, NULL, 1, 3, 0),
  (70204, 'A1', 35, NULL, 1, 4, 0);

-- Sockets: -1 splice, -2 / -3 connector (A / B of a duplex port). ID_WEZEL and
-- ID_TYP_WEZLA are those of the device's own node row.
INSERT INTO GNIAZDO (ID, NR, ID_TYP_GNIAZDA, ID_PORT, ID_WEZEL, ID_TYP_WEZLA) VALUES
  (501011, 'WE', -2, 50101, 34, 5),
  (501021, '1', -2, 50102, 34, 5),
  (501031, '2', -2, 50103, 34, 5),
  (501041, '3', -2, 50104, 34, 5),
  (501051, '4', -2, 50105, 34, 5),
  (501061, '5', -2, 50106, 34, 5),
  (501071, '6', -2, 50107, 34, 5),
  (501081, '7', -2, 50108, 34, 5),
  (501091, '8', -2, 50109, 34, 5),
  (502011, 'L1', -2, 50201, 36, 5),
  (502021, 'L2', -2, 50202, 36, 5),
  (502031, 'T1', -2, 50203, 36, 5),
  (502041, 'T2', -2, 50204, 36, 5),
  (502051, 'T3', -2, 50205, 36, 5),
  (503011, 'WE', -2, 50301, 37, 5),
  (503021, '1', -2, 50302, 37, 5),
  (503031, '2', -2, 50303, 37, 5),
  (503041, '3', -2, 50304, 37, 5),
  (503051, '4', -2, 50305, 37, 5),
  (504011, 'WE', -2, 50401, 38, 5),
  (504021, '1', -2, 50402, 38, 5),
  (504031, '2', -2, 50403, 38, 5),
  (504041, '3', -2, 50404, 38, 5),
  (504051, '4', -2, 50405, 38, 5),
  (601011, '1', -1, 60101, 32, 3),
  (601021, '2', -1, 60102, 32, 3),
  (601031, '3', -1, 60103, 32, 3),
  (601041, '4', -1, 60104, 32, 3),
  (602011, '1', -1, 60201, 33, 3),
  (602021, '2', -1, 60202, 33, 3),
  (602031, '3', -1, 60203, 33, 3),
  (602041, '4', -1, 60204, 33, 3),
  (602051, '5', -1, 60205, 33, 3),
  (602061, '6', -1, 60206, 33, 3),
  (602071, '7', -1, 60207, 33, 3),
  (602081, '8', -1, 60208, 33, 3),
  (602091, '9', -1, 60209, 33, 3),
  (602101, '10', -1, 60210, 33, 3),
  (602111, '11', -1, 60211, 33, 3),
  (602121, '12', -1, 60212, 33, 3),
  (602131, '13', -1, 60213, 33, 3),
  (602141, '14', -1, 60214, 33, 3),
  (602151, '15', -1, 60215, 33, 3),
  (603011, '1', -1, 60301, 39, 3),
  (603021, '2', -1, 60302, 39, 3),
  (603031, '3', -1, 60303, 39, 3),
  (701011, '1A', -2, 70101, 31, 23),
  (701012, '1B', -3, 70101, 31, 23),
  (701021, '2A', -2, 70102, 31, 23),
  (701022, '2B', -3, 70102, 31, 23),
  (701031, '3A', -2, 70103, 31, 23),
  (701032, '3B', -3, 70103, 31, 23),
  (701041, '4A', -2, 70104, 31, 23),
  (701042, '4B', -3, 70104, 31, 23),
  (701051, '5A', -2, 70105, 31, 23),
  (701052, '5B', -3, 70105, 31, 23),
  (701061, '6A', -2, 70106, 31, 23),
  (701062, '6B', -3, 70106, 31, 23),
  (701111, 'S1', -1, 70111, 31, 23),
  (701121, 'S2', -1, 70112, 31, 23),
  (701131, 'S3', -1, 70113, 31, 23),
  (701141, 'S4', -1, 70114, 31, 23),
  (702011, '1A', -2, 70201, 35, 23),
  (702012, '1B', -3, 70201, 35, 23),
  (702021, '2A', -2, 70202, 35, 23),
  (702022, '2B', -3, 70202, 35, 23),
  (702031, '10A', -2, 70203, 35, 23),
  (702041, 'A1A', -2, 70204, 35, 23);

-- The SDH device's cross-connections: L1 is named most often (3 times), so it is the
-- device's input port.
INSERT INTO TRANSLACJE_SDH (ID, ID_URZADZENIE, ID_PORT_1, ID_PORT_2) VALUES
  (1, 502, 50201, 50203),
  (2, 502, 50201, 50204),
  (3, 502, 50201, 50205),
  (4, 502, 50202, 50203);

-- The fibre between two splitters: SPL-503 output 1 to SPL-504 input.
INSERT INTO URZADZENIE_WLOKNO (ID, ID_URZADZENIE, ID_GNIAZDO_1, ID_GNIAZDO_2) VALUES
  (1, 504, 503021, 504011);

-- Patchcords: 1 between two devices (PR-702 port 2 to SDH-502 T1), 2 between two
-- devices of table URZADZENIE (SPL-503 output 2 to SDH-502 T3), 3 within one device
-- (PR-701 socket 3B to 5A).
INSERT INTO PATCHCORD (ID, ID_GNIAZDO_1A, ID_GNIAZDO_2A) VALUES
  (1, 702021, 502031),
  (2, 503031, 502051),
  (3, 701032, 701051);

INSERT INTO TRASA_SW (ID, NAZWA) VALUES
  (1, 'Łącze SDH Oliwa - Wrzeszcz'),
  (2, 'FTTH Oliwa - Kwiatowa 3'),
  (3, 'Rezerwa Grunwaldzka');

-- Connections: patchcords (1-3), planned splices (11, 12) and the made connections of
-- the optical routes (21-29).
INSERT INTO TRASA_SW_POL (ID, ID_TRASA_SW, ID_STATUS, ID_GNIAZDO_1, ID_GNIAZDO_2, ID_WLOKNO_1, ID_WLOKNO_2,
                          ID_PATCHCORD, SYMBOL, ID_WEZEL_1, ID_WEZEL_2, ID_WEZEL_SW_1, ID_WEZEL_SW_2) VALUES
  (1, 1, 1, 702021, 502031, NULL, NULL, 1, 'PC-01', 16, 16, 35, 36),
  (2, NULL, 1, 503031, 502051, NULL, NULL, 2, 'PC-02', 16, 16, 37, 36),
  (3, NULL, 1, 701032, 701051, NULL, NULL, 3, 'PC-03', 11, 11, 31, 31),
  (11, NULL, 2, 602111, NULL, 1117, 4005, NULL, NULL, 14, NULL, 33, NULL),
  (12, NULL, 2, 602121, NULL, 1118, 4006, NULL, NULL, 14, NULL, 33, NULL),
  (21, 1, 1, 701011, 702011, 1001, NULL, NULL, NULL, 11, 16, 31, 35),
  (22, 1, 1, 701012, 702012, 1002, NULL, NULL, NULL, 11, 16, 31, 35),
  (23, 1, 1, 701041, 502011, 1009, NULL, NULL, NULL, 11, 16, 31, 36),
  (24, 1, 1, 701042, 502021, 1010, NULL, NULL, NULL, 11, 16, 31, 36),
  (25, 2, 1, 701031, 501011, 1005, NULL, NULL, NULL, 11, 15, 31, 34),
  (26, 2, 1, 501021, NULL, 5001, NULL, NULL, NULL, 15, 20, 34, NULL),
  (27, 3, 1, 601011, NULL, 1003, 2001, NULL, NULL, 12, NULL, 32, NULL),
  (28, 3, 1, 603011, NULL, 2001, 3001, NULL, NULL, 17, NULL, 39, NULL),
  (29, 3, 1, 701011, NULL, 1001, NULL, NULL, NULL, 11, NULL, 31, NULL);

-- Colour names of ten of the twelve fibre colours; rose and aqua are left to the
-- program's own colour list.
INSERT INTO KOLOR (ID, NAZWA, KOLOR) VALUES
  (1, 'niebieski', 16711680),
  (2, 'pomarańczowy', 42495),
  (3, 'zielony', 32768),
  (4, 'brązowy', 19350),
  (5, 'szary', 8421504),
  (6, 'biały', 16777215),
  (7, 'czerwony', 255),
  (8, 'czarny', 0),
  (9, 'żółty', 65535),
  (10, 'fioletowy', 8388736);

-- Device view editor: a view of SDH-502 with ports and a picture; the template, the
-- switchboard template and PR-701 have no view.
INSERT INTO WIDOK_URZADZENIA_TYP (ID, NAZWA, SZEROKOSC, WYSOKOSC) VALUES
  (1, 'Widok z przodu', 'SZEROKOSC', 'WYSOKOSC'),
  (2, 'Widok z góry', 'SZEROKOSC', 'GLEBOKOSC');
INSERT INTO WIDOK_URZADZENIA (ID, WU_TYP, SZEROKOSC, WYSOKOSC, ID_PODKLAD) VALUES (1, 1, 483, 89, 1);
INSERT INTO WIDOK_URZADZENIA_POWIAZANIE (ID, ID_PASSPORT_TYPE, ID_ELEMENT, ID_WIDOK) VALUES (1, 200, 502, 1);
INSERT INTO WIDOK_URZADZENIA_PORT (ID, ID_WIDOK, NR, POZYCJA_X, POZYCJA_Y, ROZMIAR_X, ROZMIAR_Y, B_RODZAJ) VALUES
  (1, 1, 'L1', 20, 30, 12, 10, 1),
  (2, 1, 'L2', 40, 30, 12, 10, 1),
  (3, 1, 'T1', 100, 30, NULL, NULL, 1),
  (4, 1, 'T2', 140, 30, 12, 10, 2),
  (5, 1, 'ZAS-1', 470, 60, 20, 15, 2);
INSERT INTO EL_URZADZENIE_PORTY (ID, NR, ID_AKT_URZ) VALUES
  (1, 'ZAS-1', 502), (2, 'ZAS-2', 502), (3, 'ETH-1', 502);
INSERT INTO WZOR_URZ (ID, WYSOKOSC, SZEROKOSC, GLEBOKOSC, ID_WYMIAR, ID_TYP_URZADZENIA_MODEL) VALUES
  (1, 44.45, 482.6, 200, 1, 4);
INSERT INTO WZOR_URZ_PORT (ID, NR, RZAD, KOLUMNA, ID_WZOR_URZ) VALUES
  (1, '1', 1, 1, 1), (2, '2', 1, 2, 1), (3, '3', 1, 3, 1), (4, '4', 1, 4, 1);
INSERT INTO WZOR_URZ_ELPORT (ID, NR, ID_WZOR_URZ) VALUES (1, 'ZAS', 1);
INSERT INTO WZOR_PRZELACZNICY (ID, NAZWA, ID_WYMIAR) VALUES (1, 'ODF 24 SC duplex', 3);
INSERT INTO WZOR_PRZELACZNICY_PORT (ID, NR, RZAD, KOLUMNA, ID_WZOR_PRZELACZNICY) VALUES
  (1, '1', 1, 1, 1), (2, '2', 1, 2, 1), (3, '3', 1, 3, 1),
  (4, '4', 1, 4, 1), (5, '5', 1, 5, 1), (6, '6', 1, 6, 1);

-- A copper cable of two pairs between L-201 and S-101.
INSERT INTO TYP_KABLA_CU (ID, NAZWA) VALUES (1, 'XzTKMXpw 10x4x0,5');
INSERT INTO KABEL_CU (ID, NR, ID_TYP_KABLA_CU) VALUES (9001, 'KM-001', 1);
INSERT INTO PARA_CU (ID, ID_KABEL_CU, NR, NR_ODCINKA, ID_WEZEL_1, ID_GNIAZDO_1, ID_WEZEL_2, ID_GNIAZDO_2) VALUES
  (9101, 9001, '1', NULL, 11, NULL, 12, NULL),
  (9102, 9001, '2', NULL, 11, NULL, 12, NULL);
)SQL";

// TIA-598 fibre and tube colours as Windows colour values (red in the low byte).
constexpr std::array<std::int64_t, 12> KoloryTia = {
    0xFF0000, // 1 blue
    0x00A5FF, // 2 orange
    0x008000, // 3 green
    0x004B96, // 4 brown
    0x808080, // 5 slate
    0xFFFFFF, // 6 white
    0x0000FF, // 7 red
    0x000000, // 8 black
    0x00FFFF, // 9 yellow
    0x800080, // 10 violet
    0xCBC0FF, // 11 rose
    0xFFFF00, // 12 aqua
};

// One fibre without its derived columns: WstawWlokna computes the fibre colour, tube colour, tube
// number and stripe from Nr and IdSwiatlowod, so none of those is stored here.
struct TWloknoPrzykladu {
    // WLOKNO.ID. The thousands digit is the cable and, on the main cable, the hundreds digit is
    // the segment: 1113 is fibre 13 of segment 1, and 1213 is the same fibre's segment 2.
    std::int64_t Id;
    // SWIATLOWOD.ID of the fibre's cable. It is compared with IdKablaPrzykladu to decide the
    // stripe.
    std::int64_t IdSwiatlowod;
    // Fibre number within the cable, from 1. It selects both the colour, (Nr - 1) % 12, and the
    // tube, (Nr - 1) / 12 + 1, so both segments of a cut fibre share it and differ only in
    // NrOdcinka.
    int Nr;
    // Segment label such as "13/1". nullptr reaches the const char* overload of Ustaw and is
    // written as NULL.
    const char* NrOdcinka;
    // WEZEL.ID node rows at the fibre's two ends, written unchanged to ID_WEZEL_1 and ID_WEZEL_2.
    std::int64_t IdWezel1;
    std::int64_t IdWezel2;
    // GNIAZDO.ID sockets at the two ends. An empty optional leaves that end unconnected and binds
    // NULL.
    std::optional<std::int64_t> IdGniazdo1;
    std::optional<std::int64_t> IdGniazdo2;
    // Copied unchanged to STATUS_EKSPL; most entries carry 0.
    std::int64_t Status;
};

// std::nullopt under a short name so the rows of the table line up. In an optional<int64_t> field
// it gives the empty value that binds NULL.
constexpr auto Brak = std::nullopt;

// Fibres of the sample. Colour by number in the TIA-598 order; fibres 1-12 in tube 1,
// 13-24 in tube 2. The main cable's tube 2 is striped and cut at pole P-301 (node row
// 14) into segments "n/1" (L-201 to P-301) and "n/2" (P-301 to L-202).
const TWloknoPrzykladu Wlokna[] = {
    {1001, 1, 1, nullptr, 11, 16, 701011, 702011, 1},
    {1002, 1, 2, nullptr, 11, 16, 701012, 702012, 0},
    {1003, 1, 3, nullptr, 11, 12, 701021, 601011, 0},
    {1004, 1, 4, nullptr, 11, 12, 701022, 601021, 0},
    {1005, 1, 5, nullptr, 11, 15, 701031, 501011, 3},
    {1006, 1, 6, nullptr, 11, 16, 701032, 503011, 0},
    {1007, 1, 7, nullptr, 11, 16, Brak, 702021, 0},
    {1008, 1, 8, nullptr, 11, 16, Brak, 702031, 0},
    {1009, 1, 9, nullptr, 11, 16, 701041, 502011, 0},
    {1010, 1, 10, nullptr, 11, 16, 701042, 502021, 0},
    {1011, 1, 11, nullptr, 11, 12, Brak, 601031, 0},
    {1012, 1, 12, nullptr, 11, 16, Brak, Brak, 0},
    {1113, 1, 13, "13/1", 11, 14, 701111, 602011, 0},
    {1114, 1, 14, "14/1", 11, 14, 701121, 602021, 0},
    {1115, 1, 15, "15/1", 11, 14, 701131, 602031, 0},
    {1116, 1, 16, "16/1", 11, 14, 701141, 602041, 0},
    {1117, 1, 17, "17/1", 11, 14, Brak, 602091, 0},
    {1118, 1, 18, "18/1", 11, 14, Brak, 602101, 0},
    {1119, 1, 19, "19/1", 11, 14, Brak, 602131, 0},
    {1120, 1, 20, "20/1", 11, 14, Brak, 602141, 0},
    {1121, 1, 21, "21/1", 11, 14, Brak, Brak, 0},
    {1122, 1, 22, "22/1", 11, 14, Brak, Brak, 0},
    {1123, 1, 23, "23/1", 11, 14, Brak, 602151, 0},
    {1124, 1, 24, "24/1", 11, 14, Brak, Brak, 0},
    {1213, 1, 13, "13/2", 14, 16, 602051, Brak, 0},
    {1214, 1, 14, "14/2", 14, 16, 602061, Brak, 0},
    {1215, 1, 15, "15/2", 14, 16, 602071, Brak, 0},
    {1216, 1, 16, "16/2", 14, 16, 602081, Brak, 0},
    {1217, 1, 17, "17/2", 14, 16, Brak, Brak, 0},
    {1218, 1, 18, "18/2", 14, 16, Brak, Brak, 0},
    {1219, 1, 19, "19/2", 14, 16, 602131, Brak, 0},
    {1220, 1, 20, "20/2", 14, 16, 602141, Brak, 0},
    {1221, 1, 21, "21/2", 14, 16, Brak, Brak, 0},
    {1222, 1, 22, "22/2", 14, 16, Brak, Brak, 0},
    {1223, 1, 23, "23/2", 14, 16, Brak, Brak, 0},
    {1224, 1, 24, "24/2", 16, 14, Brak, 602151, 0},
    // K-002: S-101 to S-103, spliced to the main cable in M-601 and on in M-603.
    {2001, 2, 1, nullptr, 12, 17, 601011, 603011, 0},
    {2002, 2, 2, nullptr, 12, 17, 601021, 603021, 0},
    {2003, 2, 3, nullptr, 12, 17, 601031, 603031, 0},
    {2004, 2, 4, nullptr, 12, 17, Brak, Brak, 0},
    // K-003: S-103 to L-203, the second level of branching.
    {3001, 3, 1, nullptr, 17, 18, 603011, Brak, 0},
    {3002, 3, 2, nullptr, 17, 18, 603021, Brak, 0},
    // K-004: P-301 to S-104, spliced to the main cable's segments n/1; 5 and 6 are
    // planned to be spliced to 17/1 and 18/1.
    {4001, 4, 1, nullptr, 14, 19, 602011, Brak, 0},
    {4002, 4, 2, nullptr, 14, 19, 602021, Brak, 0},
    {4003, 4, 3, nullptr, 14, 19, 602031, Brak, 0},
    {4004, 4, 4, nullptr, 14, 19, 602041, Brak, 0},
    {4005, 4, 5, nullptr, 14, 19, Brak, Brak, 0},
    {4006, 4, 6, nullptr, 14, 19, Brak, Brak, 0},
    // K-005: from the outputs 1-3 of splitter SPL-501 in SZ-401 to L-204.
    {5001, 5, 1, nullptr, 15, 20, 501021, Brak, 3},
    {5002, 5, 2, nullptr, 15, 20, 501031, Brak, 0},
    {5003, 5, 3, nullptr, 15, 20, 501041, Brak, 0},
    // K-006: from the outputs 1-2 of splitter SPL-504 in L-202 to L-205.
    {6001, 6, 1, nullptr, 16, 21, 504021, Brak, 0},
    {6002, 6, 2, nullptr, 16, 21, 504031, Brak, 0},
};

// Prepares the insert once and reuses it for every entry. Wykonaj resets the statement and clears
// its values after each row, so all 13 positions are set again on each pass.
void WstawWlokna(sqlite3* ADb) {
    TPolecenie wstaw(ADb,
                     "INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, NR_ODCINKA, ID_WEZEL_1, ID_WEZEL_2,"
                     " ID_GNIAZDO_1, ID_GNIAZDO_2, KOLOR, KOLORTUBY, TUBA, B_PASEK, STATUS_EKSPL)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Entries are inserted in array order, which is also ascending id order (1001-1012, 1113-1124,
    // 1213-1224, 2001 onward), the order the sample's unordered statements rely on.
    for (const auto& w : Wlokna) {
        // Twelve fibres per tube: Nr 12 gives 11 / 12 + 1 = 1, while Nr 13 and Nr 24 both give 2.
        // Nr must be at least 1, and tube must stay within 1 to 12, for the KoloryTia lookups
        // below to stay inside the array.
        const int tuba = (w.Nr - 1) / 12 + 1;
        // Only tube 2 of the main cable is striped. Fibre 13 of cable 1 has tuba 2, so the flag is
        // 1, and this holds for both its "13/1" and "13/2" segments. Fibre 1 of cable 2 has tuba
        // 1, so the flag is 0.
        const bool pasek = w.IdSwiatlowod == IdKablaPrzykladu && tuba == 2;
        // Positions 3 and 11 are written as text through std::to_string; the others are written as
        // integers or NULL. Example: fibre 14 takes KoloryTia[1], the same colour as fibre 2, and
        // its tube colour is also KoloryTia[1] because tuba is 2. The stripe flag is spelled
        // std::int64_t so that exactly one Ustaw overload matches.
        wstaw.Ustaw(1, w.Id)
            .Ustaw(2, w.IdSwiatlowod)
            .Ustaw(3, std::to_string(w.Nr))
            .Ustaw(4, w.NrOdcinka)
            .Ustaw(5, w.IdWezel1)
            .Ustaw(6, w.IdWezel2)
            .Ustaw(7, w.IdGniazdo1)
            .Ustaw(8, w.IdGniazdo2)
            .Ustaw(9, KoloryTia[(w.Nr - 1) % 12])
            .Ustaw(10, KoloryTia[tuba - 1])
            .Ustaw(11, std::to_string(tuba))
            .Ustaw(12, std::int64_t{pasek ? 1 : 0})
            .Ustaw(13, w.Status)
            .Wykonaj();
    }
}

// Sequences continue after the largest id of their tables.
const char* const Sekwencje = R"SQL(
UPDATE EMU_SEQUENCE SET VALUE = (SELECT COALESCE(MAX(ID), 0) FROM WZOR_URZ_PODKLAD) WHERE NAME = 'WZOR_URZ_PODKLAD_SEQ';
UPDATE EMU_SEQUENCE SET VALUE = (SELECT COALESCE(MAX(ID), 0) FROM WIDOK_URZADZENIA) WHERE NAME = 'WIDOK_URZADZENIA_SEQ';
UPDATE EMU_SEQUENCE SET VALUE = (SELECT COALESCE(MAX(ID), 0) FROM WIDOK_URZADZENIA_POWIAZANIE)
  WHERE NAME = 'WIDOK_URZADZENIA_POW_SEQ';
UPDATE EMU_SEQUENCE SET VALUE = (SELECT COALESCE(MAX(ID), 0) FROM WIDOK_URZADZENIA_PORT)
  WHERE NAME = 'WIDOK_URZADZENIA_PORT_SEQ';
)SQL";

} // namespace

// A view over the extern array with no copy. It stays valid as long as the array does.
std::span<const unsigned char> ObrazPrzykladu() {
    return {PrzykladJpg, PrzykladJpgRozmiar};
}

// SAVEPOINT rather than BEGIN: on its own it opens a transaction that RELEASE commits, and inside
// a caller's transaction it nests, leaving the final commit to the caller.
void WypelnijPrzyklad(sqlite3* ADb) {
    WykonajSkrypt(ADb, "SAVEPOINT przyklad");
    try {
        WykonajSkrypt(ADb, Dane);
        WstawWlokna(ADb);
        // ID 1 is the picture that WIDOK_URZADZENIA row 1 names in ID_PODKLAD. The file name is
        // the one WypelnijPrzykladSystemowy writes in VORN_SCAN row 1. The blob is bound with
        // SQLITE_TRANSIENT, so SQLite copies the bytes.
        TPolecenie obraz(ADb, "INSERT INTO WZOR_URZ_PODKLAD (ID, NAZWA_PLIKU, OBRAZ) VALUES (1, ?, ?)");
        obraz.Ustaw(1, "VORN_WZOR_00000000000000000001.jpg")
            .UstawBlob(2, PrzykladJpg, PrzykladJpgRozmiar)
            .Wykonaj();
        // This must come after every insert, the picture included, because it reads MAX(ID) of
        // tables filled above. Run earlier, it would leave those sequences at 0, and later
        // generated ids would start inside the sample's range.
        WykonajSkrypt(ADb, Sekwencje);
        WykonajSkrypt(ADb, "RELEASE przyklad");
    } catch (...) {
        // ROLLBACK TO undoes everything since the savepoint but keeps it open, so RELEASE follows
        // to drop it. The result of this call is ignored, so the caller receives the original
        // exception rather than a rollback error.
        sqlite3_exec(ADb, "ROLLBACK TO przyklad; RELEASE przyklad", nullptr, nullptr, nullptr);
        throw;
    }
}

// A single INSERT, so SQLite adds the four rows together or not at all, with no savepoint needed.
// Only row 1 matches exactly the name bound into WZOR_URZ_PODKLAD by WypelnijPrzyklad; rows 2 to 4
// each differ from it in one part: extension, letter case or number.
void WypelnijPrzykladSystemowy(sqlite3* ADb) {
    // The picture's exported files, one in another case (not matched by a
    // case-sensitive pattern) and one of another picture.
    WykonajSkrypt(ADb, "INSERT INTO VORN_SCAN (ID, FILE_NAME) VALUES"
                       " (1, 'VORN_WZOR_00000000000000000001.jpg'),"
                       " (2, 'VORN_WZOR_00000000000000000001.png'),"
                       " (3, 'vorn_wzor_00000000000000000001.jpg'),"
                       " (4, 'VORN_WZOR_00000000000000000002.jpg')");
}
