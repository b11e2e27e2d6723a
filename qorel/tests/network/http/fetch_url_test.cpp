// Signature fetches: TLS verified against the trusted store, plain http only on this machine.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "log_test_support.h"
#include "network/http/impl/http_session_impl.h"
#include "util/sdk_log.h"

namespace qorel {
namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

constexpr const char* kReply = R"({"start":{"sig":"s1","timestamp":"t1"}})";

// A self-signed certificate made at run time, for the names in subject_alt_name
// ("IP:127.0.0.1", "DNS:other.example").
struct SelfSigned {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> cert{X509_new(), X509_free};

    explicit SelfSigned(const char* subject_alt_name) {
        X509* x = cert.get();
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), -60);
        X509_gmtime_adj(X509_getm_notAfter(x), 3600);
        X509_set_pubkey(x, key.get());
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("stand-in"), -1, -1, 0);
        X509_set_issuer_name(x, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, x, x, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, subject_alt_name}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
            X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(x, key.get(), EVP_sha256());
    }
    void WritePem(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        PEM_write_X509(f, cert.get());
        std::fclose(f);
    }
};

// A TLS server on 127.0.0.1 answering every GET with kReply; counts the requests it answered.
class TlsStandIn {
public:
    explicit TlsStandIn(const SelfSigned& identity)
        : context_(ssl::context::tls_server), acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        SSL_CTX_use_certificate(context_.native_handle(), identity.cert.get());
        SSL_CTX_use_PrivateKey(context_.native_handle(), identity.key.get());
        port = acceptor_.local_endpoint().port();
        thread_ = std::thread([this] { Serve(); });
    }
    ~TlsStandIn() {
        // A blocked accept does not notice a close from another thread: wake it with a connection.
        stopping_ = true;
        boost::system::error_code ignored;
        asio::io_context io;
        tcp::socket wake(io);
        wake.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ignored);
        thread_.join();
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port) + "/sig"; }
    uint16_t port = 0;
    std::atomic<int> answered{0};

private:
    void Serve() {
        for (;;) {
            boost::system::error_code ec;
            ssl::stream<tcp::socket> stream(io_, context_);
            acceptor_.accept(stream.next_layer(), ec);
            if (ec || stopping_) return;
            stream.handshake(ssl::stream_base::server, ec);
            if (ec) continue;  // the client refused the certificate
            boost::beast::flat_buffer buffer;
            http::request<http::empty_body> request;
            http::read(stream, buffer, request, ec);
            if (ec) continue;
            http::response<http::string_body> reply{http::status::ok, 11};
            reply.body() = kReply;
            reply.prepare_payload();
            http::write(stream, reply, ec);
            if (!ec) ++answered;
            stream.shutdown(ec);
        }
    }
    std::atomic<bool> stopping_{false};
    asio::io_context io_;
    ssl::context context_;
    tcp::acceptor acceptor_;
    std::thread thread_;
};

TEST(FetchUrl, CertificateTheTrustedStoreDoesNotKnowIsRefused) {
    const SelfSigned identity("IP:127.0.0.1");
    TlsStandIn server(identity);
    EXPECT_EQ(fetch_url_sync(server.Url(), 5), "");
    EXPECT_EQ(server.answered.load(), 0);
}

TEST(FetchUrl, TrustedCertificateMustNameTheAddress) {
    const struct {
        const char* names;
        bool accepted;
    } cases[] = {{"IP:127.0.0.1", true}, {"DNS:other.example", false}, {"IP:127.0.0.2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names);
        testing::TempDir dir;
        const SelfSigned identity(c.names);
        identity.WritePem(dir.file("stand-in.pem"));
        TlsStandIn server(identity);
        EXPECT_EQ(fetch_url_trusting(server.Url(), 5, dir.file("stand-in.pem")), c.accepted ? kReply : "");
        EXPECT_EQ(server.answered.load(), c.accepted ? 1 : 0);
    }
}

TEST(FetchUrl, PlainHttpOnlyToThisMachine) {
    // Refused before any connection is tried, by the address checks: the log says which one.
    testing::TempDir dir;
    const std::string log = dir.file("fetch.log");
    sdk_log_open(log.c_str());
    const struct {
        const char* url;
        const char* said;
    } cases[] = {
        {"http://192.0.2.1:8080/sig", "fetch: plain http refused for 192.0.2.1,"},
        {"http://sig.example.net/sig", "fetch: plain http refused for sig.example.net,"},
        {"http://127.0.0.1.example.net/x", "fetch: plain http refused for 127.0.0.1.example.net,"},
        {"ftp://127.0.0.1/x", "fetch: unusable address"},
        {"http://user@127.0.0.1:1/x", "fetch: unusable address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const std::size_t before = testing::read_file(log).size();
        EXPECT_EQ(fetch_url_sync(c.url, 5), "");
        const std::string said = testing::read_file(log).substr(before);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    sdk_log_open(dir.file("after.log").c_str());
}

}  // namespace
}  // namespace qorel
