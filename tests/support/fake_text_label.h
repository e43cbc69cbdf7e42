#pragma once

#include <string>

#include "engine/base/text_label.h"

namespace DravikTest {

// A text widget that remembers its text and counts how often it was set.
class FakeTextLabel : public Engine::TextLabel {
public:
    explicit FakeTextLabel(std::string text = {}) : text_(std::move(text)) {}
    void SetText(const std::string& text) override {
        text_ = text;
        ++setCount;
    }
    const std::string& GetText() const override { return text_; }

    int setCount = 0;

private:
    std::string text_;
};

}  // namespace DravikTest
