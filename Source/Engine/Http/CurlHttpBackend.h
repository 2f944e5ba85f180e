// The libcurl back-end of the HTTP module: one multi handle, moved on by Poll from the frame
// loop. It starts no threads. TLS peers are verified (certificate and host name); only http and
// https are spoken and redirects are not followed.
#pragma once

#include "Engine/Http/HttpModule.h"

class FCurlHttpBackend final : public IHttpBackend
{
public:
	FCurlHttpBackend();
	~FCurlHttpBackend() override;

	bool StartRequest(const TSharedPtr<FHttpRequestImpl>& Request) override;
	void CancelRequest(FHttpRequestImpl& Request) override;
	void Poll(FHttpModule& Module) override;
	void Wait(int32 MaxWaitMs) override;
	int32 GetNumActive() const override { return Transfers.Num(); }
	void Shutdown() override;

	struct FTransfer;

private:
	void RemoveTransfer(FTransfer* Transfer);

	void* Multi = nullptr;
	TArray<FTransfer*> Transfers;
};
