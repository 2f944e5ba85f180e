// A game server on the loopback interface for integration tests and benchmarks.
//
// It listens on 127.0.0.1 with a port of the system's choice, takes POST /Main.php with the form
// fields "Msg", "seq" and "sendTime", deciphers "Msg" (URL, Base64, AES-256-CBC with its own key
// and IV), records the request and answers with the enciphered envelope {"errors", "SessionSeq",
// "message"}. Tests script the next answers: an error code, HTTP 500 with a valid body, a body
// without "SessionSeq", a garbled or plain-text body, a dropped connection, or a delay.
// Delays are capped at three seconds, and the destructor stops the server.
//
// Header only; it uses the engine's cipher functions and nlohmann JSON, nothing of the game.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Crypto/Aes256Cbc.h"
#include "Engine/Crypto/Base64.h"
#include "Engine/Crypto/PlatformHttp.h"

class FLoopbackGameServer
{
public:
	enum class EKind
	{
		// The enciphered envelope with status 200.
		Normal,
		// The same body with status 500.
		ServerError500,
		// A body that is not Base64 of anything enciphered.
		Garbled,
		// Valid Base64 of bytes that do not decipher (bad padding).
		BadCipher,
		// The envelope as plain JSON text, not enciphered.
		PlainText,
		// Headers promise a body, then the connection closes.
		Drop,
	};

	struct FAnswer
	{
		EKind Kind = EKind::Normal;
		int Errors = 0;
		// Leave the member out of the envelope.
		bool bOmitErrors = false;
		bool bOmitSessionSeq = false;
		// A fixed "SessionSeq"; otherwise the server's running counter.
		std::optional<double> SessionSeq;
		// The "message" text (JSON text inside the JSON string); nullopt leaves it out.
		std::optional<std::string> Message = std::string("{}");
		int DelayMs = 0;
	};

	struct FReceived
	{
		bool bDecoded = false;
		int Action = 0;
		std::string Json;
		nlohmann::ordered_json Parsed;
		std::string Seq;
		std::string SendTime;
		std::string RawBody;
		std::string UserAgent;
		std::string ContentType;
	};

	// Port 0 lets the system choose; another port is taken as given (false IsListening when busy).
	FLoopbackGameServer(std::string InKey, std::string InIv, int InPort = 0) : Key(std::move(InKey)), Iv(std::move(InIv))
	{
		Server.set_keep_alive_timeout(1);
		// Answers go out at once (no wait for the delayed acknowledgement of a split write).
		Server.set_tcp_nodelay(true);
		Server.set_read_timeout(3, 0);
		Server.set_write_timeout(3, 0);
		Server.Post("/Main.php", [this](const httplib::Request& Req, httplib::Response& Res) { Handle(Req, Res); });
		if (InPort == 0)
		{
			Port = Server.bind_to_any_port("127.0.0.1");
		}
		else
		{
			Port = Server.bind_to_port("127.0.0.1", InPort) ? InPort : -1;
		}
		if (Port < 0)
		{
			return;
		}
		Thread = std::thread([this] { Server.listen_after_bind(); });
		// stop() before the accept loop runs would not stop it: wait for it (bounded).
		for (int i = 0; i < 2000 && !Server.is_running(); ++i)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}

	~FLoopbackGameServer()
	{
		Server.stop();
		if (Thread.joinable())
		{
			Thread.join();
		}
	}

	FLoopbackGameServer(const FLoopbackGameServer&) = delete;
	FLoopbackGameServer& operator=(const FLoopbackGameServer&) = delete;

	int GetPort() const { return Port; }
	bool IsListening() const { return Port > 0; }
	std::string GetUrl() const { return "http://127.0.0.1:" + std::to_string(Port) + "/Main.php"; }

	// Answers used in order, one per request; when none is queued the default answer is used.
	void PushAnswer(const FAnswer& Answer)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Script.push_back(Answer);
	}
	void SetDefaultAnswer(const FAnswer& Answer)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		DefaultAnswer = Answer;
	}
	// The "SessionSeq" of the next counted answer.
	void SetNextSessionSeq(int Seq)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		NextSeq = Seq;
	}

	std::vector<FReceived> GetReceived() const
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return Received;
	}
	size_t GetNumReceived() const
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return Received.size();
	}
	// Waits (bounded) until the server has seen at least Count requests.
	bool WaitForReceived(size_t Count, int MaxMs = 3000) const
	{
		std::unique_lock<std::mutex> Lock(Mutex);
		return ReceivedChanged.wait_for(Lock, std::chrono::milliseconds(MaxMs), [&] { return Received.size() >= Count; });
	}

	// The same encoding the server writes, for tests that need a body by hand.
	std::string EncodeEnvelope(const nlohmann::ordered_json& Envelope) const
	{
		std::string Cipher;
		FAes256Cbc::Encrypt(Envelope.dump(), Key, Iv, Cipher);
		return FBase64::Encode(Cipher);
	}

	static std::string FormField(const std::string& Body, const std::string& Name)
	{
		size_t Start = 0;
		while (Start <= Body.size())
		{
			size_t End = Body.find('&', Start);
			if (End == std::string::npos)
			{
				End = Body.size();
			}
			const std::string Part = Body.substr(Start, End - Start);
			const size_t Eq = Part.find('=');
			if (Eq != std::string::npos && Part.compare(0, Eq, Name) == 0 && Eq == Name.size())
			{
				return Part.substr(Eq + 1);
			}
			Start = End + 1;
		}
		return std::string();
	}

private:
	void Handle(const httplib::Request& Req, httplib::Response& Res)
	{
		FReceived In;
		In.RawBody = Req.body;
		In.UserAgent = Req.get_header_value("User-Agent");
		In.ContentType = Req.get_header_value("Content-Type");
		In.Seq = FormField(Req.body, "seq");
		In.SendTime = FormField(Req.body, "sendTime");
		std::string Base64Text;
		std::string Cipher;
		if (FGenericPlatformHttp::TryUrlDecode(FormField(Req.body, "Msg"), Base64Text) && FBase64::Decode(Base64Text, Cipher)
			&& FAes256Cbc::Decrypt(Cipher, Key, Iv, In.Json))
		{
			In.Parsed = nlohmann::ordered_json::parse(In.Json, nullptr, false);
			if (In.Parsed.is_object() && In.Parsed.contains("action") && In.Parsed["action"].is_number())
			{
				In.bDecoded = true;
				In.Action = In.Parsed["action"].get<int>();
			}
		}

		FAnswer Answer;
		int Seq = 0;
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			if (!Script.empty())
			{
				Answer = Script.front();
				Script.pop_front();
			}
			else
			{
				Answer = DefaultAnswer;
			}
			Seq = NextSeq++;
			Received.push_back(In);
		}
		ReceivedChanged.notify_all();

		if (!In.bDecoded)
		{
			Res.status = 400;
			Res.set_content("bad request", "text/plain");
			return;
		}
		if (Answer.DelayMs > 0)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(std::min(Answer.DelayMs, 3000)));
		}

		nlohmann::ordered_json Envelope = nlohmann::ordered_json::object();
		if (!Answer.bOmitErrors)
		{
			Envelope["errors"] = Answer.Errors;
		}
		if (!Answer.bOmitSessionSeq)
		{
			if (Answer.SessionSeq.has_value())
			{
				Envelope["SessionSeq"] = *Answer.SessionSeq;
			}
			else
			{
				Envelope["SessionSeq"] = Seq;
			}
		}
		if (Answer.Message.has_value())
		{
			Envelope["message"] = *Answer.Message;
		}

		switch (Answer.Kind)
		{
		case EKind::Normal:
			Res.set_content(EncodeEnvelope(Envelope), "text/html; charset=UTF-8");
			break;
		case EKind::ServerError500:
			Res.status = 500;
			Res.set_content(EncodeEnvelope(Envelope), "text/html; charset=UTF-8");
			break;
		case EKind::Garbled:
			Res.set_content("<html>502 Bad Gateway</html>", "text/html");
			break;
		case EKind::BadCipher:
			Res.set_content(FBase64::Encode(std::string(32, 'x')), "text/html");
			break;
		case EKind::PlainText:
			Res.set_content(Envelope.dump(), "application/json");
			break;
		case EKind::Drop:
			Res.set_content_provider(64, "text/html", [](size_t, size_t, httplib::DataSink&) { return false; });
			break;
		}
	}

	std::string Key;
	std::string Iv;
	httplib::Server Server;
	int Port = 0;
	std::thread Thread;
	mutable std::mutex Mutex;
	mutable std::condition_variable ReceivedChanged;
	std::deque<FAnswer> Script;
	FAnswer DefaultAnswer;
	std::vector<FReceived> Received;
	int NextSeq = 1;
};
