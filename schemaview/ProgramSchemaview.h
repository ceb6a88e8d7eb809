// The program schemaview: its command line, the document read before any window opens.
#pragma once

// Returns the exit code: 0 shown (or checked), 1 the document cannot be read, 2 bad command line.
int UruchomSchemaview(int argc, char** argv);
