// UChattingMgr: the chat manager. No chat back-end is selected here, so it reports no connection
// and a connect request does nothing beyond being recorded (Connects) for the run and its tests.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Engine/Core/CoreMinimal.h"

class UChattingMgr : public UManagerBase
{
	AW_CLASS(UChattingMgr, UManagerBase)

public:
	static TWeakObjectPtr<UChattingMgr> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override { _Instance = this; }
	void Deinitialize() override
	{
		if (_Instance.Get() == this)
		{
			_Instance = nullptr;
		}
	}

	// Whether the back-end reports a connection: never without one.
	bool IsConnect() const { return false; }
	// Asks the back-end to connect to the address; without one only the request is recorded.
	void Chat_Connect(const FString& Address) { Connects.Add(Address); }

	// The addresses asked for, in order.
	TArray<FString> Connects;
};
