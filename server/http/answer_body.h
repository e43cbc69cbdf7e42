#pragma once

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace DravikServer {

// An open file, closed with its owner.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept;

    int fd() const { return fd_; }
    bool open() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The body of an answer: a text made for it; a part of bytes held in memory for many answers (a
// small static file); or a part of an open file, which the connection sends with sendfile (the
// writer reads it a piece at a time where sendfile cannot), so that a large file costs no more
// memory than a small one.
struct AnswerBody {
    struct value_type {
        std::string text;
        std::shared_ptr<const std::string> shared;
        FileHandle file;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;  // of the part of the shared bytes or the file

        bool isPart() const { return shared || file.open(); }
    };

    static std::uint64_t size(const value_type& body) { return body.isPart() ? body.length : body.text.size(); }

    class writer {
    public:
        using const_buffers_type = boost::asio::const_buffer;

        template <bool isRequest, class Fields>
        writer(boost::beast::http::header<isRequest, Fields>&, value_type& body) : body_(body) {}

        void init(boost::beast::error_code& ec) { ec = {}; }
        boost::optional<std::pair<const_buffers_type, bool>> get(boost::beast::error_code& ec);

    private:
        static constexpr std::size_t PIECE = 16 * 1024;

        value_type& body_;
        std::uint64_t sent_ = 0;
        // For a file, and only then: every connection holds a writer.
        std::unique_ptr<char[]> piece_;
    };
};

}  // namespace DravikServer
