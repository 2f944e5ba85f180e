// The development command that puts a mail into the mailbox of the offline server in process, as the
// server's own mail store holds it, and asks for the mail list at once so that the client lists it:
// qv.Dev.Mail [preset id] [item id] [count]. Preset 0 sends the server's own title and body (text
// that reaches the screen as text, markup and all); item 0 sends no attachment.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwMailDev
{
	extern const TCHAR* Help;
	// Registers qv.Dev.Mail (once).
	void Register();
	// Runs it; false (with the reason printed) when nothing was added.
	bool MailCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
}
