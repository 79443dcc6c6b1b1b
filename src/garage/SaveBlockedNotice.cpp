/*
 * Tells the player once at Start when the preference database reports that saves are blocked. For
 * maps the reason to a text in two languages, and the toast gets both along with a flag for which
 * to use.
 */
#include "garage/SaveBlockedNotice.h"

#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/ScreenToast.h"

namespace vornask {

SaveBlockedNotice::Message SaveBlockedNotice::For(PrefDatabase::SaveBlock block) {
    switch (block) {
    case PrefDatabase::SaveBlock::NoSpace:
        return {"The disk is full: progress cannot be saved until there is space",
                "القرص ممتلئ: لا يمكن حفظ تقدّمك حتى تتوفّر مساحة"};
    case PrefDatabase::SaveBlock::CannotWrite:
        return {"Progress cannot be saved: the profile folder cannot be written",
                "لا يمكن حفظ تقدّمك: مجلد الملف الشخصي لا يقبل الكتابة"};
    case PrefDatabase::SaveBlock::None: break;
    }
    // Empty texts mean there is nothing to report; Start tests for this.
    return {};
}

void SaveBlockedNotice::Start() {
    Services& services = GetEngine().GetServices();
    PrefDatabase* database = services.Get<PrefDatabase>();
    // Without a database, or when no notice is due, Start ends before the reason is read.
    if (!database || !database->TakePlayerNotice()) return;
    const Message message = For(database->SavesBlocked());
    if (message.english.empty()) return;
    Log::Info("Told the player: ", message.english);
    ScreenToast* toast = services.Get<ScreenToast>();
    if (!toast) return;
    PlayerInventory* profile = PlayerInventory::Instance();
    // Language 0 selects Arabic, but only once a language has been chosen; with no profile the
    // flag stays false.
    const bool arabic = profile && profile->IsLanguageSelected() && profile->GetLanguageSelected() == 0;
    toast->Show(message.english, message.arabic, arabic);
}

} // namespace vornask
