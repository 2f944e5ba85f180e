#include "Ashenwarden/Service/ChattingMgr.h"

TWeakObjectPtr<UChattingMgr> UChattingMgr::_Instance;

void UChattingMgr::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

void UChattingMgr::Deinitialize()
{
	if (_Instance.Get() == this)
	{
		_Instance = nullptr;
	}
}

void UChattingMgr::Chat_Connect(FString Address)
{
	ConnectRequests.Add(MoveTemp(Address));
}
