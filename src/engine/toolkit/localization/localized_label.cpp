/*
 * Ties a text label to a phrase key for as long as both this object and the component live.
 */
#include "engine/toolkit/localization/localized_label.h"

namespace Engine {

// Does not refresh: a derived UpdateTranslation could not be reached from this constructor.
LocalizedLabel::LocalizedLabel(TextLabel* label, std::string phraseName, Localization& localization)
    : label_(label), phraseName_(std::move(phraseName)), localization_(&localization) {
    localization_->Attach(this);
}

LocalizedLabel::~LocalizedLabel() {
    if (localization_ != nullptr) localization_->Detach(this);
}

void LocalizedLabel::SetPhraseName(std::string phraseName) {
    phraseName_ = std::move(phraseName);
    Refresh();
}

void LocalizedLabel::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Catches up on key or language changes that Refresh skipped while the label was disabled.
    if (enabled_) Refresh();
}

void LocalizedLabel::Refresh() {
    if (!enabled_) return;
    UpdateTranslation(localization_ != nullptr ? localization_->Translate(phraseName_) : std::nullopt);
}

void LocalizedLabel::UpdateTranslation(const std::optional<std::string>& translation) {
    if (label_ != nullptr && translation) label_->SetText(*translation);
}

}  // namespace Engine
