#pragma once

#include "engine/platform/host/host_page.h"

namespace Engine {

// The host page of the browser build: calls out go to the functions the page gave the game when it
// started it (web/host/ describes them); the page's calls in arrive through the exported function
// dravik_host_post.
class WebHostPage final : public HostPage {
public:
    bool IsAvailable() const override { return true; }
    std::optional<std::string> Call(std::string_view function,
                                    const std::vector<std::string>& arguments) override;
};

}  // namespace Engine
