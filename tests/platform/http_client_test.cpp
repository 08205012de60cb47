#include "platform/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

platform::HttpResponse Fetch(const std::string& url, std::chrono::milliseconds limit = 10s) {
    platform::HttpClient client(limit);
    std::optional<platform::HttpResponse> answer;
    client.Send({.Url = url}, [&](const platform::HttpResponse& response) { answer = response; });
    EXPECT_FALSE(answer) << "answered inside Send";
    client.WaitForAnswers();
    client.Deliver();
    return answer.value();
}

/// Serves "hello" at / while it lives.
class Serving {
public:
    explicit Serving(httplib::Server& server) : Port(server.bind_to_any_port("127.0.0.1")), Server(server) {
        server.Get("/", [](const auto&, auto& response) { response.set_content("hello", "text/plain"); });
        Thread = std::jthread([&server] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~Serving() { Server.stop(); }

    const int Port;

private:
    httplib::Server& Server;
    std::jthread Thread;
};

TEST(HttpClient, BringsTheStatusAndTheBody) {
    httplib::Server server;
    const Serving serving(server);
    const std::string origin = "http://127.0.0.1:" + std::to_string(serving.Port);
    EXPECT_EQ(Fetch(origin).Body, "hello");
    EXPECT_EQ(Fetch(origin + "/missing").Status, 404);
    EXPECT_EQ(Fetch("gopher://127.0.0.1/").Status, 0);
}

TEST(HttpClient, GivesUpOnAServerThatNeverAnswers) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);

    EXPECT_EQ(Fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), 100ms).Status, 0);
    close(listener);
}

TEST(HttpClient, RefusesACertificateThatNobodyVouchesFor) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const uint8_t*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    httplib::SSLServer server(certificate.get(), key.get());
    const Serving serving(server);
    const std::string origin = "https://127.0.0.1:" + std::to_string(serving.Port);

    httplib::Client credulous(origin);
    credulous.enable_server_certificate_verification(false);
    ASSERT_TRUE(credulous.Get("/"));
    EXPECT_EQ(Fetch(origin).Status, 0);
}

}  // namespace
