// The game server's message path for a 4 KB message, in MB/s of the message: the send path
// (request JSON text to the posted form body) beside raw AES-256-CBC encryption of the same bytes,
// and the answer path (answer body to the parsed JSON object) beside raw decryption, with the
// answer path's two steps; and a loopback round trip through libcurl and the test server.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Support/LoopbackGameServer.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Engine/Crypto/Aes256Cbc.h"
#include "Engine/Http/HttpModule.h"

namespace
{
	const FServerCipherKey& BenchCipher()
	{
		static const FServerCipherKey Cipher{FString("40174361827365917253816402918374"), FString("5820194736152840")};
		return Cipher;
	}

	// A request of about 4 KB as the game sends it: pretty JSON with many members.
	const FString& Message4K()
	{
		static const FString Text = []
		{
			std::string Json = "{\n\t\"action\": 2000,\n\t\"PlayerID\": \"12345678\",\n\t\"SessionID\": \"9f2c4e1a7b\"";
			for (int i = 0; Json.size() < 4000; ++i)
			{
				Json += ",\n\t\"field_" + std::to_string(i) + "\": \"" + std::to_string(1000003 * i) + ":" + std::to_string(i % 7) + ",42\"";
			}
			Json += "\n}";
			return FString(Json);
		}();
		return Text;
	}

	void BM_RawAes256CbcEncrypt(benchmark::State& State)
	{
		const std::string_view Plain = Message4K().View();
		std::string Out;
		for (auto _ : State)
		{
			FAes256Cbc::Encrypt(Plain, BenchCipher().Key.View(), BenchCipher().IV.View(), Out);
			benchmark::DoNotOptimize(Out.data());
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Plain.size()));
	}
	BENCHMARK(BM_RawAes256CbcEncrypt);

	void BM_RawAes256CbcDecrypt(benchmark::State& State)
	{
		std::string Cipher;
		FAes256Cbc::Encrypt(Message4K().View(), BenchCipher().Key.View(), BenchCipher().IV.View(), Cipher);
		std::string Out;
		for (auto _ : State)
		{
			FAes256Cbc::Decrypt(Cipher, BenchCipher().Key.View(), BenchCipher().IV.View(), Out);
			benchmark::DoNotOptimize(Out.data());
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Message4K().Len()));
	}
	BENCHMARK(BM_RawAes256CbcDecrypt);

	void BM_SendPath(benchmark::State& State)
	{
		const FDateTime SendTime(2026, 12, 31, 10, 0, 0);
		FString Msg;
		for (auto _ : State)
		{
			ServerMessageCodec::EncodeRequest(Message4K(), BenchCipher(), Msg);
			FString Body = ServerMessageCodec::MakeFormBody(Msg, 17, SendTime);
			benchmark::DoNotOptimize(Body.View().data());
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Message4K().Len()));
	}
	BENCHMARK(BM_SendPath);

	void BM_AnswerPath(benchmark::State& State)
	{
		FString Body;
		ServerMessageCodec::EncodeAnswer(0, 18, Message4K(), BenchCipher(), Body);
		for (auto _ : State)
		{
			FServerAnswer Answer;
			const bool bOk = ServerMessageCodec::DecodeAnswer(Body, BenchCipher(), Answer);
			benchmark::DoNotOptimize(bOk);
			benchmark::DoNotOptimize(Answer.Payload.get());
		}
		// The answer carries the 4 KB message.
		State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Message4K().Len()));
	}
	BENCHMARK(BM_AnswerPath);

	// The answer path in its two steps: the body to the deciphered text (Base64 and AES), and the
	// text to the answer (the envelope, then the message text inside it).
	void BM_AnswerDecipher(benchmark::State& State)
	{
		FString Body;
		ServerMessageCodec::EncodeAnswer(0, 18, Message4K(), BenchCipher(), Body);
		FString Plain;
		for (auto _ : State)
		{
			const bool bOk = ServerMessageCodec::DecipherAnswer(Body, BenchCipher(), Plain);
			benchmark::DoNotOptimize(bOk);
			benchmark::DoNotOptimize(Plain.View().data());
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Message4K().Len()));
	}
	BENCHMARK(BM_AnswerDecipher);

	void BM_AnswerEnvelope(benchmark::State& State)
	{
		FString Body;
		ServerMessageCodec::EncodeAnswer(0, 18, Message4K(), BenchCipher(), Body);
		FString Plain;
		ServerMessageCodec::DecipherAnswer(Body, BenchCipher(), Plain);
		for (auto _ : State)
		{
			FServerAnswer Answer;
			const bool bOk = ServerMessageCodec::ParseEnvelope(Plain, Answer);
			benchmark::DoNotOptimize(bOk);
			benchmark::DoNotOptimize(Answer.Payload.get());
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Message4K().Len()));
	}
	BENCHMARK(BM_AnswerEnvelope);

	// 1,000 sequential requests through libcurl to the loopback server; median and 99th
	// percentile latency in microseconds.
	void BM_LoopbackRoundTrip(benchmark::State& State)
	{
		FLoopbackGameServer Server(BenchCipher().Key.GetStd(), BenchCipher().IV.GetStd());
		if (!Server.IsListening())
		{
			State.SkipWithError("no loopback port");
			return;
		}
		FHttpModule& Http = FHttpModule::Get();
		Http.SetBackend(nullptr);
		FString Msg;
		ServerMessageCodec::EncodeRequest(Message4K(), BenchCipher(), Msg);
		const FString Body = ServerMessageCodec::MakeFormBody(Msg, 1, FDateTime(2026, 12, 31, 10, 0, 0));
		const FString Url(Server.GetUrl());
		std::vector<double> Micros;
		for (auto _ : State)
		{
			Micros.clear();
			for (int i = 0; i < 1000; ++i)
			{
				bool bDone = false;
				FHttpRequestRef Request = Http.CreateRequest();
				Request->SetURL(Url);
				Request->SetVerb(TEXT("POST"));
				Request->SetHeader(TEXT("Content-Type"), TEXT("application/x-www-form-urlencoded; charset=UTF-8"));
				Request->SetContentAsString(Body);
				Request->SetTimeout(5.f);
				Request->OnProcessRequestComplete().BindLambda([&bDone](FHttpRequestPtr, FHttpResponsePtr, bool) { bDone = true; });
				const auto Start = std::chrono::steady_clock::now();
				Request->ProcessRequest();
				while (!bDone)
				{
					Http.WaitForActivity(5);
					Http.Tick(0.f);
				}
				Micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count());
			}
		}
		std::sort(Micros.begin(), Micros.end());
		State.counters["median_us"] = Micros[Micros.size() / 2];
		State.counters["p99_us"] = Micros[Micros.size() * 99 / 100];
	}
	BENCHMARK(BM_LoopbackRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);
}
