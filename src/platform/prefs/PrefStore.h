#pragma once
// PrefStore: the plain preference store (settings, progress flags), the `prefs` table of
// the profile database: key name, type tag and value, all readable with any SQLite tool.
#include <memory>

#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefStatement.h"
#include "platform/prefs/PrefStorage.h"

namespace vornask {

class PrefStore : public PrefStorage {
public:
    explicit PrefStore(std::shared_ptr<PrefDatabase> database);

protected:
    std::optional<PrefValue> Read(const std::string& key, std::string_view operation) const override;
    bool Write(const std::string& key, const PrefValue& value, std::string_view operation) override;
    bool Remove(const std::string& key) override;
    bool RemoveAll() override;

private:
    std::optional<PrefValue> ReadRow(std::string_view operation, const std::string& key) const;
    bool Failed(std::string_view operation, const std::string& key) const;

    std::shared_ptr<PrefDatabase> mDatabase;
    mutable PrefStatement mSelect;
    PrefStatement mUpsert;
    PrefStatement mDelete;
    PrefStatement mDeleteAll;
};

} // namespace vornask
