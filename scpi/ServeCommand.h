// sweepdemo-cli serve [--listen HOST:PORT]: the analyzer as a SCPI instrument on the network.
#ifndef SWEEPDEMO_SCPI_SERVECOMMAND_H
#define SWEEPDEMO_SCPI_SERVECOMMAND_H

#include <string>
#include <vector>

// Runs the server with the arguments after "serve"; the exit status: 0 after a signal ended it,
// 1 when the analyzer or the address cannot be used, 2 for a bad command line.
int RunServeCommand(const std::vector<std::string>& args);

// The lines of --help about serve.
const char* ServeUsageText();

#endif
