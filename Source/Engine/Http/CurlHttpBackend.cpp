/*
 * Carries out HTTP requests through libcurl's multi interface, on the thread that calls Poll.
 * StartRequest builds one FTransfer per request, which owns the easy handle, the header list and
 * the bytes libcurl reads while it runs. Poll drives the transfers; meanwhile OnWrite and OnHeader
 * fill the response, and finished ones go to FHttpModule::FinishRequest. RemoveTransfer is the
 * single place where a transfer is torn down, whether it finished, was cancelled, failed to start
 * or is dropped by Shutdown.
 */
#include "Engine/Http/CurlHttpBackend.h"

#include <cmath>

#include <curl/curl.h>

DEFINE_LOG_CATEGORY_STATIC(LogHttpCurl, Log, All);

namespace
{
	// Initialised once and never cleaned up: back-ends may outlive any static that would do it.
	struct FCurlGlobal
	{
		FCurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
	};

	// The function-local static runs curl_global_init once, on the first call; the constructor
	// calls this before it makes its multi handle.
	void EnsureCurlGlobal()
	{
		static FCurlGlobal Global;
	}

	long SecondsToMillis(float Seconds)
	{
		// Time-outs are positive and finite by construction; keep the conversion defined anyway.
		if (!std::isfinite(Seconds) || Seconds <= 0.f)
		{
			return 0;
		}
		// Rounding up keeps a tiny time-out from becoming 0, which libcurl reads as no limit:
		// 0.0004 s gives 1 ms, 0.25 s gives 250. The cap is one day, so 100000 s gives 86400000,
		// which also fits a 32-bit long.
		const double Millis = std::ceil(double(Seconds) * 1000.0);
		return Millis > 86400000.0 ? 86400000L : long(Millis);
	}

	// TLS handshake and certificate errors count as connection failures too. A connect that runs
	// out of time does not come here, because Poll tests for the time-out first.
	bool IsConnectFailure(CURLcode Code)
	{
		switch (Code)
		{
		case CURLE_COULDNT_CONNECT:
		case CURLE_COULDNT_RESOLVE_HOST:
		case CURLE_COULDNT_RESOLVE_PROXY:
		case CURLE_SSL_CONNECT_ERROR:
		case CURLE_PEER_FAILED_VERIFICATION:
		case CURLE_SSL_CACERT_BADFILE:
		case CURLE_SSL_CERTPROBLEM:
		case CURLE_SSL_CIPHER:
		case CURLE_SSL_ISSUER_ERROR:
		case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
		case CURLE_SSL_INVALIDCERTSTATUS:
			return true;
		default:
			return false;
		}
	}
}

struct FCurlHttpBackend::FTransfer
{
	CURL* Easy = nullptr;
	curl_slist* HeaderList = nullptr;
	TSharedPtr<FHttpRequestImpl> Request;
	TSharedPtr<FHttpResponseImpl> Response;
	std::string Url;
	// libcurl does not copy the data given as CURLOPT_POSTFIELDS, so the body has to live here
	// until the easy handle is gone.
	std::string Body;
	int64 MaxBody = 0;
	// Lets the log tell an oversized answer from other write errors.
	bool bTooLarge = false;
	char ErrorText[CURL_ERROR_SIZE] = {};

	static size_t OnWrite(char* Data, size_t Size, size_t Count, void* User)
	{
		FTransfer* Self = static_cast<FTransfer*>(User);
		const size_t Bytes = Size * Count;
		// The limit is checked before appending, so Content never exceeds MaxBody: with a limit of
		// 100 and 90 bytes held, 10 more are accepted and 20 more are refused. Returning fewer
		// bytes than were offered makes libcurl abort the transfer with a write error.
		if (int64(Self->Response->Content.Num()) + int64(Bytes) > Self->MaxBody)
		{
			Self->bTooLarge = true;
			return 0;
		}
		Self->Response->Content.Append(reinterpret_cast<const uint8*>(Data), int32(Bytes));
		return Bytes;
	}

	// libcurl hands over one header line per call, without a terminating zero. The full Bytes must
	// be returned even though the line is trimmed, or the transfer is aborted.
	static size_t OnHeader(char* Data, size_t Size, size_t Count, void* User)
	{
		FTransfer* Self = static_cast<FTransfer*>(User);
		const size_t Bytes = Size * Count;
		std::string_view Line(Data, Bytes);
		while (!Line.empty() && (Line.back() == '\r' || Line.back() == '\n'))
		{
			Line.remove_suffix(1);
		}
		if (Line.rfind("HTTP/", 0) == 0)
		{
			// A new status line (after "100 Continue"): the headers start over.
			Self->Response->Headers.Empty();
			return Bytes;
		}
		const size_t Colon = Line.find(':');
		// The blank line that ends the headers has no colon and is passed over. "Content-Type:
		// text/html" is stored as the pair "Content-Type" and "text/html"; repeated headers stay
		// separate pairs.
		if (Colon != std::string_view::npos && Colon > 0)
		{
			std::string_view Value = Line.substr(Colon + 1);
			while (!Value.empty() && (Value.front() == ' ' || Value.front() == '\t'))
			{
				Value.remove_prefix(1);
			}
			Self->Response->Headers.Add(TPair<FString, FString>(FString(Line.substr(0, Colon)), FString(Value)));
		}
		return Bytes;
	}
};

FCurlHttpBackend::FCurlHttpBackend()
{
	EnsureCurlGlobal();
	Multi = curl_multi_init();
}

FCurlHttpBackend::~FCurlHttpBackend()
{
	// The easy handles must leave the multi handle before it is cleaned up.
	Shutdown();
	if (Multi)
	{
		curl_multi_cleanup(static_cast<CURLM*>(Multi));
		Multi = nullptr;
	}
}

void FCurlHttpBackend::Shutdown()
{
	while (Transfers.Num() > 0)
	{
		RemoveTransfer(Transfers.Last());
	}
}

void FCurlHttpBackend::RemoveTransfer(FTransfer* Transfer)
{
	// The easy handle leaves the multi handle before its own cleanup, and the header list is freed
	// after that because libcurl uses the list without copying it.
	Transfers.Remove(Transfer);
	if (Transfer->Easy)
	{
		curl_multi_remove_handle(static_cast<CURLM*>(Multi), Transfer->Easy);
		curl_easy_cleanup(Transfer->Easy);
	}
	if (Transfer->HeaderList)
	{
		curl_slist_free_all(Transfer->HeaderList);
	}
	if (Transfer->Request && Transfer->Request->BackendData == Transfer)
	{
		Transfer->Request->BackendData = nullptr;
	}
	delete Transfer;
}

bool FCurlHttpBackend::StartRequest(const TSharedPtr<FHttpRequestImpl>& Request)
{
	if (!Multi)
	{
		return false;
	}
	CURL* Easy = curl_easy_init();
	if (!Easy)
	{
		return false;
	}
	FTransfer* Transfer = new FTransfer();
	Transfer->Easy = Easy;
	Transfer->Request = Request;
	Transfer->Response = MakeShared<FHttpResponseImpl>();
	Transfer->Response->URL = Request->GetURL();
	Transfer->Url = Request->GetURL().GetStd();
	Transfer->MaxBody = Request->GetModule().GetMaxResponseSize();
	const TArray<uint8>& Content = Request->GetContent();
	Transfer->Body.assign(reinterpret_cast<const char*>(Content.GetData()), size_t(Content.Num()));
	// Registered before any option is set, so that RemoveTransfer can undo everything if the start
	// fails further down.
	Transfers.Add(Transfer);
	Request->BackendData = Transfer;

	// Poll gets the transfer back from the easy handle through this pointer.
	curl_easy_setopt(Easy, CURLOPT_PRIVATE, Transfer);
	curl_easy_setopt(Easy, CURLOPT_URL, Transfer->Url.c_str());
	curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
	curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 0L);
	curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
	curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYPEER, 1L);
	curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYHOST, 2L);
	curl_easy_setopt(Easy, CURLOPT_ERRORBUFFER, Transfer->ErrorText);
	curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &FTransfer::OnWrite);
	curl_easy_setopt(Easy, CURLOPT_WRITEDATA, Transfer);
	curl_easy_setopt(Easy, CURLOPT_HEADERFUNCTION, &FTransfer::OnHeader);
	curl_easy_setopt(Easy, CURLOPT_HEADERDATA, Transfer);
	const long TimeoutMs = SecondsToMillis(Request->GetTimeoutOrDefault());
	curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, TimeoutMs);
	curl_easy_setopt(Easy, CURLOPT_CONNECTTIMEOUT_MS, TimeoutMs);

	const FString Verb = Request->GetVerb().IsEmpty() ? FString(TEXT("GET")) : Request->GetVerb();
	if (Verb.Equals(TEXT("GET")))
	{
		curl_easy_setopt(Easy, CURLOPT_HTTPGET, 1L);
	}
	else if (Verb.Equals(TEXT("HEAD")))
	{
		curl_easy_setopt(Easy, CURLOPT_NOBODY, 1L);
	}
	else
	{
		if (!Verb.Equals(TEXT("POST")))
		{
			// This replaces only the verb that is sent; the POST options below still supply the
			// body. A PUT thus travels as a POST that says PUT.
			curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, *Verb);
		}
		curl_easy_setopt(Easy, CURLOPT_POST, 1L);
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Transfer->Body.data());
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(Transfer->Body.size()));
	}

	// No "Expect: 100-continue" round trip before a body.
	Transfer->HeaderList = curl_slist_append(Transfer->HeaderList, "Expect:");
	for (const TPair<FString, FString>& Header : Request->GetHeaderPairs())
	{
		const std::string Line = Header.Key.GetStd() + ": " + Header.Value.GetStd();
		Transfer->HeaderList = curl_slist_append(Transfer->HeaderList, Line.c_str());
	}
	curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Transfer->HeaderList);

	if (curl_multi_add_handle(static_cast<CURLM*>(Multi), Easy) != CURLM_OK)
	{
		RemoveTransfer(Transfer);
		return false;
	}
	return true;
}

void FCurlHttpBackend::CancelRequest(FHttpRequestImpl& Request)
{
	FTransfer* Transfer = static_cast<FTransfer*>(Request.BackendData);
	// The pointer is looked up in Transfers before it is followed, so a request without a live
	// transfer here is left alone.
	if (Transfer && Transfers.Contains(Transfer))
	{
		RemoveTransfer(Transfer);
	}
}

void FCurlHttpBackend::Poll(FHttpModule& Module)
{
	if (!Multi || Transfers.Num() == 0)
	{
		return;
	}
	CURLM* M = static_cast<CURLM*>(Multi);
	int Running = 0;
	curl_multi_perform(M, &Running);

	int Left = 0;
	while (CURLMsg* Msg = curl_multi_info_read(M, &Left))
	{
		if (Msg->msg != CURLMSG_DONE)
		{
			continue;
		}
		FTransfer* Transfer = nullptr;
		curl_easy_getinfo(Msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&Transfer));
		if (!Transfer || !Transfers.Contains(Transfer))
		{
			continue;
		}
		// The result and both shared pointers are taken out now: removing the easy handle
		// invalidates Msg, and RemoveTransfer deletes the transfer.
		const CURLcode Result = Msg->data.result;
		TSharedPtr<FHttpRequestImpl> Request = Transfer->Request;
		TSharedPtr<FHttpResponseImpl> Response = Transfer->Response;
		EHttpRequestStatus::Type Status = EHttpRequestStatus::Failed;
		EHttpFailureReason Reason = EHttpFailureReason::Other;
		if (Result == CURLE_OK)
		{
			long Code = 0;
			curl_easy_getinfo(Transfer->Easy, CURLINFO_RESPONSE_CODE, &Code);
			Response->ResponseCode = int32(Code);
			// Any complete answer succeeds, whatever its code: a 404 arrives as Succeeded with
			// ResponseCode 404.
			Status = EHttpRequestStatus::Succeeded;
			Reason = EHttpFailureReason::None;
		}
		else if (Result == CURLE_OPERATION_TIMEDOUT)
		{
			Reason = EHttpFailureReason::TimedOut;
		}
		else if (IsConnectFailure(Result))
		{
			Status = EHttpRequestStatus::Failed_ConnectionError;
			Reason = EHttpFailureReason::ConnectionError;
		}
		if (Result != CURLE_OK)
		{
			UE_LOG(LogHttpCurl, Log, TEXT("Request failed: %s (%s)"), curl_easy_strerror(Result),
				Transfer->bTooLarge ? "answer too large" : Transfer->ErrorText);
		}
		RemoveTransfer(Transfer);
		Module.FinishRequest(Request, Status, Reason, Response);
	}
}

void FCurlHttpBackend::Wait(int32 MaxWaitMs)
{
	if (!Multi || Transfers.Num() == 0 || MaxWaitMs <= 0)
	{
		return;
	}
	int NumFds = 0;
	// Returns early on network activity but moves no transfer on; that takes a Poll afterwards.
	curl_multi_poll(static_cast<CURLM*>(Multi), nullptr, 0, MaxWaitMs, &NumFds);
}
