/*
 * Closes the files that answers own and hands a body to the serializer buffer by buffer. Between
 * calls of get, sent_ holds the progress: a body in memory goes out as one buffer, a file in
 * pieces that reuse one block.
 */
#include "http/answer_body.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace DravikServer {

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this test a self-move would close the descriptor and lose it.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

boost::optional<std::pair<AnswerBody::writer::const_buffers_type, bool>> AnswerBody::writer::get(
    boost::beast::error_code& ec) {
    ec = {};
    if (body_.shared) {
        if (sent_ == body_.length) return boost::none;
        sent_ = body_.length;
        return {{boost::asio::buffer(body_.shared->data() + body_.offset, body_.length), false}};
    }
    if (!body_.file.open()) {
        if (sent_ == body_.text.size()) return boost::none;
        sent_ = body_.text.size();
        return {{boost::asio::buffer(body_.text), false}};
    }
    if (sent_ == body_.length) return boost::none;
    if (!piece_) piece_ = std::make_unique<char[]>(PIECE);
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(PIECE, body_.length - sent_));
    ssize_t got = 0;
    do {
        // pread takes its own offset, so the descriptor's file position plays no part.
        got = ::pread(body_.file.fd(), piece_.get(), want, static_cast<off_t>(body_.offset + sent_));
    } while (got < 0 && errno == EINTR);
    // A file that shrank while it was sent cannot be finished: the answer is cut short.
    if (got <= 0) {
        // Reading 0 bytes sets no errno, so EIO stands in for it.
        ec = boost::beast::error_code(got < 0 ? errno : EIO, boost::system::system_category());
        return boost::none;
    }
    sent_ += static_cast<std::uint64_t>(got);
    // The flag says whether more follows: 40000 bytes read in full pieces go as 16384, 16384 and
    // 7232, the last with false.
    return {{boost::asio::buffer(piece_.get(), static_cast<std::size_t>(got)), sent_ < body_.length}};
}

}  // namespace DravikServer
