// UChattingMgr: the chat manager. It owns the chat back-end, which is not made here yet: without
// one the manager reports no connection and a connect request reaches nobody. The requests are kept
// (ConnectRequests) so that a run can see who asked for the chat and where.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Engine/Core/CoreMinimal.h"

class UChattingMgr : public UManagerBase
{
	AW_CLASS(UChattingMgr, UManagerBase)

public:
	static TWeakObjectPtr<UChattingMgr> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	// Whether the back-end reports a connection: false without a back-end.
	bool IsConnect() const { return false; }
	// Asks the back-end to connect to the address; nothing to ask without one (the request is kept).
	void Chat_Connect(FString Address);

	TArray<FString> ConnectRequests;
};
