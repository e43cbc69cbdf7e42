/*
 * Loads a data folder read-only and prints what was loaded as a single JSON object, with the load
 * problems beside the records. The arguments are checked first, then the folder is loaded once,
 * and all that is printed comes from that loaded state.
 */
#include "app/cli/data_show.h"

#include <iostream>

#include "app/cli/cli_command.h"
#include "engine/platform/settings/settings.h"
#include "model/data/gdata.h"
#include "model/data/gdata_fields.h"

namespace DravikCli {
namespace {

template <class Record>
DravikModel::Json JsonOrNull(const Record* record) {
    return record != nullptr ? DravikModel::ToJsonValue(*record) : DravikModel::Json(nullptr);
}

// The returned words are part of the printed format, so renaming one changes the output for its
// readers.
const char* KindName(DravikGame::SaveProblem::Kind kind) {
    switch (kind) {
        case DravikGame::SaveProblem::Kind::Unreadable:
            return "unreadable";
        case DravikGame::SaveProblem::Kind::Rejected:
            return "rejected";
        case DravikGame::SaveProblem::Kind::Salvaged:
            return "salvaged";
    }
    // Reached only by a value outside the enumerators.
    return "rejected";
}

}  // namespace

int DataShowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path dataDir = Engine::DataDirFromSettings(Engine::Settings::Current());
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A closing "--data-dir" with no folder after it fails this test and ends in the usage
        // line; when the option is repeated, the last folder wins.
        if (args[i] == "--data-dir" && i + 1 < args.size()) {
            dataDir = args[++i];
        } else {
            err << "usage: dravik-cli data show [--data-dir DIR]\n";
            return 2;
        }
    }

    DravikGame::GData data(Engine::DataFolder(dataDir), DravikGame::SaveStore::Access::ReadOnly);
    data.Load();
    const DravikModel::StatsContainer stats = data.GetAllStatistics();

    DravikModel::Json shown = DravikModel::Json::object();
    shown["save"] = DravikModel::ToJsonValue(data);
    // The statistics are a local copy, so its address is never null; data.st decides whether the
    // record exists.
    shown["stats"] = JsonOrNull(data.st ? &stats : nullptr);
    // The history accessor would create an empty history; the record as loaded may be null.
    shown["history"] = JsonOrNull(data.IsGameHistoryNull() ? nullptr : data.GameHistory().get());
    shown["currGame"] = JsonOrNull(data.CurrGameSave.get());
    DravikModel::Json problems = DravikModel::Json::array();
    for (const DravikGame::SaveProblem& problem : data.LoadProblems())
        problems.push_back({{"file", problem.file}, {"problem", KindName(problem.kind)}, {"reason", problem.reason}});
    // Read before the array is moved away on the next line, because the exit code still needs it.
    const bool troubled = !problems.empty();
    shown["problems"] = std::move(problems);
    out << DravikModel::DumpJson(shown) << '\n';
    return troubled ? 1 : 0;
}

int DataShowCliCommand(const std::vector<std::string>& args) { return DataShowCommand(args, std::cout, std::cerr); }

}  // namespace DravikCli
