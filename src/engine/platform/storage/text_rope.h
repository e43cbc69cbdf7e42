#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A file's text as a list of shared pieces: a large file whose parts did not change is put together
// without copying them, and the pieces stay valid on another thread because nobody changes them.
class TextRope {
public:
    using Piece = std::shared_ptr<const std::string>;

    TextRope() = default;
    explicit TextRope(std::string text) { Append(std::move(text)); }

    void Append(std::string text) {
        if (!text.empty()) Append(std::make_shared<const std::string>(std::move(text)));
    }
    void Append(Piece piece) {
        if (!piece || piece->empty()) return;
        size_ += piece->size();
        pieces_.push_back(std::move(piece));
    }

    const std::vector<Piece>& Pieces() const { return pieces_; }
    std::size_t Size() const { return size_; }
    std::string Flatten() const {
        std::string text;
        text.reserve(size_);
        for (const Piece& piece : pieces_)
            text += *piece;
        return text;
    }

private:
    std::vector<Piece> pieces_;
    std::size_t size_ = 0;
};

}  // namespace Engine
