// The catalogue as JSON, for callers in other languages.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace notes::price {

// Every entry as declared: library, export, arguments (name, kind, count expression, bounds), the
// result-code family, the success rule and the texts of the codes where the entry words them
// itself, and a declared sequence's calls; with the result-code texts of both families. The export
// signatures are not known here: the build adds them from the public headers
// (write_catalogue.py).
nlohmann::ordered_json catalogueJson(const std::string& version);

}  // namespace notes::price
