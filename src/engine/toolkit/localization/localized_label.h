#pragma once

#include <optional>
#include <string>

#include "engine/base/text_label.h"
#include "engine/toolkit/localization/localization.h"

namespace Engine {

// The label base of the localization component: a text bound to a phrase key (PhraseName). It asks
// for the translation whenever its key or the language changes, and UpdateTranslation writes it to
// the text. The owner calls Refresh once the label is set up; a disabled label is not refreshed.
class LocalizedLabel {
public:
    explicit LocalizedLabel(TextLabel* label, std::string phraseName = {},
                            Localization& localization = Localization::Current());
    virtual ~LocalizedLabel();
    LocalizedLabel(const LocalizedLabel&) = delete;
    LocalizedLabel& operator=(const LocalizedLabel&) = delete;

    const std::string& PhraseName() const { return phraseName_; }
    void SetPhraseName(std::string phraseName);

    bool IsEnabled() const { return enabled_; }
    // Enabling refreshes the label at once.
    void SetEnabled(bool enabled);

    void Refresh();

    TextLabel* Label() const { return label_; }

protected:
    // Shows the translation; keeps the current text when there is none.
    virtual void UpdateTranslation(const std::optional<std::string>& translation);

private:
    friend class Localization;

    TextLabel* label_;
    std::string phraseName_;
    Localization* localization_;  // cleared when the component goes first
    bool enabled_ = true;
};

}  // namespace Engine
