// Text as a JSON string that any reader takes: valid UTF-8 whatever bytes it was given.
#ifndef SWEEPDEMO_CLI_JSONTEXT_H
#define SWEEPDEMO_CLI_JSONTEXT_H

#include <string>
#include <string_view>

// `text` in double quotes, with quotes, backslashes and control characters escaped; a byte that
// is not part of a well-formed UTF-8 sequence becomes U+FFFD, the replacement character.
std::string JsonString(std::string_view text);

#endif
