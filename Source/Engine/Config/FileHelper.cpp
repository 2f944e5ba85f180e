/*
 * Looks up, moves and lists files through std::filesystem, and reads and writes whole files
 * through POSIX calls. Loads share one reader that leaves the reason for a failure in errno; text
 * loads then decode byte order marks. Saves write a temporary file beside the target, flush it,
 * rename it over the target and sync the folder, so a reader finds either the old content or the
 * new, never a part. The maker of temporary names, the test that recognises them and the sweep
 * that deletes leftovers depend on one name pattern and must change together.
 */
#include "Engine/Config/FileHelper.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <random>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/Config/Paths.h"

namespace fs = std::filesystem;

DEFINE_LOG_CATEGORY_STATIC(LogFileManager, Log, All);

namespace
{
	fs::path ToPath(const FString& Path)
	{
		return fs::path(Path.GetStd());
	}

	// Keeps one fallback point, the latest '*', instead of recursing. For "*.ini" against
	// "Game.ini" the star first matches nothing, then takes "G", "a", "m" and "e" one at a time
	// until ".ini" fits.
	bool WildcardMatch(const char* Pattern, const char* Text)
	{
		// Iterative '*' / '?' matcher, case-insensitive like the engine's.
		const char* StarPattern = nullptr;
		const char* StarText = nullptr;
		while (*Text)
		{
			if (*Pattern == '?' || (*Pattern && AwString::ToLowerAscii(*Pattern) == AwString::ToLowerAscii(*Text)))
			{
				++Pattern;
				++Text;
			}
			else if (*Pattern == '*')
			{
				// Remembers where the star stands and where its match begins, and first tries it
				// as matching nothing.
				StarPattern = Pattern++;
				StarText = Text;
			}
			else if (StarPattern)
			{
				// On a mismatch, goes back to just after the star and lets it take one character
				// more.
				Pattern = StarPattern + 1;
				Text = ++StarText;
			}
			else
			{
				return false;
			}
		}
		// The text is used up; stars left in the pattern can match nothing, but any other
		// character means no match.
		while (*Pattern == '*')
		{
			++Pattern;
		}
		return *Pattern == '\0';
	}

	// Writes 1 to 4 bytes by the size of the code point, six bits in each trailing byte. 0x20AC
	// takes the three-byte branch and gives E2 82 AC.
	void AppendUtf8(std::string& Out, uint32 CodePoint)
	{
		if (CodePoint < 0x80)
		{
			Out += char(CodePoint);
		}
		else if (CodePoint < 0x800)
		{
			Out += char(0xC0 | (CodePoint >> 6));
			Out += char(0x80 | (CodePoint & 0x3F));
		}
		else if (CodePoint < 0x10000)
		{
			Out += char(0xE0 | (CodePoint >> 12));
			Out += char(0x80 | ((CodePoint >> 6) & 0x3F));
			Out += char(0x80 | (CodePoint & 0x3F));
		}
		else
		{
			Out += char(0xF0 | (CodePoint >> 18));
			Out += char(0x80 | ((CodePoint >> 12) & 0x3F));
			Out += char(0x80 | ((CodePoint >> 6) & 0x3F));
			Out += char(0x80 | (CodePoint & 0x3F));
		}
	}

	// Start skips the byte order mark. Unpaired surrogates become U+FFFD, so the result never
	// holds an encoded surrogate.
	std::string Utf16ToUtf8(const std::string& Bytes, size_t Start, bool bBigEndian)
	{
		std::string Out;
		Out.reserve(Bytes.size());
		auto Unit = [&](size_t At) -> uint32
		{
			// char may be signed; without the cast a byte such as 0xFF would widen to a value with
			// all the high bits set.
			const uint32 A = static_cast<unsigned char>(Bytes[At]);
			const uint32 B = static_cast<unsigned char>(Bytes[At + 1]);
			return bBigEndian ? (A << 8) | B : (B << 8) | A;
		};
		// Needs two bytes for each unit, so an odd last byte is dropped.
		for (size_t At = Start; At + 1 < Bytes.size(); At += 2)
		{
			uint32 U = Unit(At);
			if (U >= 0xD800 && U <= 0xDBFF && At + 3 < Bytes.size())
			{
				const uint32 Low = Unit(At + 2);
				if (Low >= 0xDC00 && Low <= 0xDFFF)
				{
					// Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
					// 0x1F600.
					U = 0x10000 + ((U - 0xD800) << 10) + (Low - 0xDC00);
					// Skips the low half; the loop's own step skips the high one.
					At += 2;
				}
				else
				{
					// Only the high half is replaced; the unit after it is read by itself in the
					// next turn.
					U = 0xFFFD;
				}
			}
			else if (U >= 0xD800 && U <= 0xDFFF)
			{
				// A low surrogate without a high one before it, or a high one at the very end of
				// the data.
				U = 0xFFFD;
			}
			AppendUtf8(Out, U);
		}
		return Out;
	}

	// The whole file; false with errno set (ENOENT, EISDIR, EINVAL for what is not a regular file,
	// or the open's or read's error).
	bool ReadAll(const char* Filename, std::string& Out)
	{
		if (!Filename)
		{
			errno = ENOENT;
			return false;
		}
		// O_NONBLOCK: a pipe planted at the name is refused below instead of waited on.
		const int Descriptor = ::open(Filename, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
		if (Descriptor < 0)
		{
			return false;
		}
		struct stat Info;
		// Checks the opened descriptor rather than the name, so the answer is about the same file
		// that is read below.
		const bool bStated = ::fstat(Descriptor, &Info) == 0;
		if (!bStated || !S_ISREG(Info.st_mode))
		{
			// The code is saved first because close may change errno, which callers read.
			const int Error = !bStated ? errno : (S_ISDIR(Info.st_mode) ? EISDIR : EINVAL);
			::close(Descriptor);
			errno = Error;
			return false;
		}
		std::string Bytes;
		if (Info.st_size > 0)
		{
			// The size is only a hint for the allocation; the loop reads until end of file, so a
			// file that grows meanwhile is still read to its end.
			Bytes.reserve(size_t(Info.st_size));
		}
		char Buffer[65536];
		for (;;)
		{
			const ssize_t Got = ::read(Descriptor, Buffer, sizeof(Buffer));
			if (Got < 0)
			{
				// A signal interrupted the read before any data came; try again.
				if (errno == EINTR)
				{
					continue;
				}
				const int Error = errno;
				::close(Descriptor);
				errno = Error;
				return false;
			}
			if (Got == 0)
			{
				break;
			}
			Bytes.append(Buffer, size_t(Got));
		}
		::close(Descriptor);
		// Out is assigned only here, so a failed read leaves the caller's string untouched.
		Out = std::move(Bytes);
		return true;
	}

	// Text as read: a UTF-8 byte order mark dropped, UTF-16 with a byte order mark made UTF-8.
	FString DecodeText(std::string Bytes)
	{
		// Bytes without a known mark pass through unchanged. With one, FF FE 41 00 is
		// little-endian UTF-16 and becomes "A".
		if (Bytes.size() >= 3 && Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
		{
			Bytes.erase(0, 3);
		}
		else if (Bytes.size() >= 2 && static_cast<unsigned char>(Bytes[0]) == 0xFF && static_cast<unsigned char>(Bytes[1]) == 0xFE)
		{
			Bytes = Utf16ToUtf8(Bytes, 2, false);
		}
		else if (Bytes.size() >= 2 && static_cast<unsigned char>(Bytes[0]) == 0xFE && static_cast<unsigned char>(Bytes[1]) == 0xFF)
		{
			Bytes = Utf16ToUtf8(Bytes, 2, true);
		}
		return FString(std::move(Bytes));
	}

	constexpr std::string_view TemporaryMarker = ".awtmp-";

	// "<target>.awtmp-<pid>-<n>-<8 hex digits>": unique within the process by the counter, across
	// processes by the pid, and not guessable ahead of time by the random part.
	std::string MakeTemporaryName(const std::string& Target)
	{
		static std::atomic<uint64> Counter{0};
		uint32 Random = 0;
		// Without blocking, the call can fail early in boot while the system's random source is
		// not ready; the standard library's device then supplies the number.
		if (::getrandom(&Random, sizeof(Random), GRND_NONBLOCK) != ssize_t(sizeof(Random)))
		{
			Random = uint32(std::random_device{}());
		}
		char Suffix[64];
		std::snprintf(Suffix, sizeof(Suffix), "%ld-%llu-%08x", long(::getpid()),
			static_cast<unsigned long long>(Counter.fetch_add(1) + 1), unsigned(Random));
		// The suffix is added to the full target path, which keeps the temporary file in the
		// target's folder. That matters because rename cannot cross file systems. Example:
		// Game.ini.awtmp-4242-1-0a1b2c3d.
		return Target + std::string(TemporaryMarker) + Suffix;
	}

	// Reads errno, so it must be called right after the failed call, before anything else can
	// change it.
	FString ErrnoText(const char* What, const std::string& Path)
	{
		return FString::Printf(TEXT("%s %s: %s"), What, Path.c_str(), std::strerror(errno));
	}

	// write may accept fewer bytes than asked. If it takes 4 of 10, the next turn offers the
	// remaining 6 from offset 4.
	bool WriteAllToDescriptor(int Descriptor, std::string_view Bytes)
	{
		size_t Written = 0;
		while (Written < Bytes.size())
		{
			const ssize_t Result = ::write(Descriptor, Bytes.data() + Written, Bytes.size() - Written);
			if (Result < 0)
			{
				if (errno == EINTR)
				{
					continue;
				}
				return false;
			}
			Written += size_t(Result);
		}
		return true;
	}

}

IFileManager& IFileManager::Get()
{
	static IFileManager Instance;
	return Instance;
}

bool IFileManager::FileExists(const FString& Filename) const
{
	return FPaths::FileExists(Filename);
}

bool IFileManager::DirectoryExists(const FString& Directory) const
{
	return FPaths::DirectoryExists(Directory);
}

bool IFileManager::MakeDirectory(const FString& Path, bool bTree) const
{
	std::error_code Error;
	const fs::path Dir = ToPath(Path);
	if (fs::is_directory(Dir, Error))
	{
		return true;
	}
	if (bTree)
	{
		fs::create_directories(Dir, Error);
	}
	else
	{
		fs::create_directory(Dir, Error);
	}
	// Success means that the folder is there at the end, not that this call made it, so a folder
	// made by another process in the meantime counts too.
	return fs::is_directory(Dir, Error);
}

bool IFileManager::Delete(const FString& Filename, bool bRequireExists, bool bEvenReadOnly, bool bQuiet) const
{
	std::error_code Error;
	const fs::path Path = ToPath(Filename);
	// The link itself is examined, not what it points to, so a dangling link can be deleted and a
	// link's target is left alone. A directory counts as no file here.
	const bool bExisted = fs::is_regular_file(fs::symlink_status(Path, Error)) || fs::is_symlink(fs::symlink_status(Path, Error));
	if (!bExisted)
	{
		// A missing file is a success unless the caller insists that it was there.
		return !bRequireExists;
	}
	const bool bRemoved = fs::remove(Path, Error);
	if (!bRemoved && !bQuiet)
	{
		UE_LOG(LogFileManager, Warning, TEXT("Could not delete %s: %s"), *Filename, Error.message().c_str());
	}
	return bRemoved;
}

bool IFileManager::Move(const FString& Dest, const FString& Src, bool bReplace) const
{
	std::error_code Error;
	const fs::path From = ToPath(Src);
	const fs::path To = ToPath(Dest);
	// Does not follow links, so a dangling link can be moved as well.
	if (!fs::exists(fs::symlink_status(From, Error)))
	{
		return false;
	}
	// rename replaces an existing file without asking, so the destination has to be checked first.
	if (!bReplace && fs::exists(fs::symlink_status(To, Error)))
	{
		return false;
	}
	if (To.has_parent_path())
	{
		// A failure here is not reported by itself; the rename below then fails for want of the
		// folder.
		fs::create_directories(To.parent_path(), Error);
	}
	Error.clear();
	fs::rename(From, To, Error);
	return !Error;
}

bool IFileManager::Copy(const FString& Dest, const FString& Src, bool bReplace) const
{
	std::error_code Error;
	const fs::path To = ToPath(Dest);
	if (To.has_parent_path())
	{
		fs::create_directories(To.parent_path(), Error);
	}
	Error.clear();
	// With skip_existing, copy_file returns false when the destination exists, so Copy then
	// reports false and leaves that file alone.
	const fs::copy_options Options = bReplace ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
	return fs::copy_file(ToPath(Src), To, Options, Error) && !Error;
}

// Lists names without their folder, from this one level only. The old contents of OutNames are
// dropped even when the folder cannot be opened.
void IFileManager::FindFiles(TArray<FString>& OutNames, const FString& Directory, const FString& Extension) const
{
	OutNames.Reset();
	std::error_code Error;
	fs::directory_iterator It(ToPath(Directory), fs::directory_options::skip_permission_denied, Error);
	if (Error)
	{
		return;
	}
	for (const fs::directory_iterator End; It != End; It.increment(Error))
	{
		if (Error)
		{
			break;
		}
		std::error_code StatusError;
		// Follows links, so a link to a regular file is listed too.
		if (!It->is_regular_file(StatusError))
		{
			continue;
		}
		FString Name(It->path().filename().string());
		// Compares the end of the name, so an extension given without its dot also matches names
		// that merely end in those letters.
		if (Extension.IsEmpty() || Name.EndsWith(Extension))
		{
			OutNames.Add(MoveTemp(Name));
		}
	}
	// Directory order is unspecified; sorting gives the same list for the same files.
	OutNames.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::CaseSensitive) < 0; });
}

void IFileManager::FindFilesRecursive(TArray<FString>& OutPaths, const FString& StartDirectory, const FString& Wildcard,
	bool bFiles, bool bDirectories, bool bClearFileNames) const
{
	if (bClearFileNames)
	{
		OutPaths.Reset();
	}
	std::error_code Error;
	fs::recursive_directory_iterator It(ToPath(StartDirectory), fs::directory_options::skip_permission_denied, Error);
	if (Error)
	{
		return;
	}
	// Collected apart from OutPaths so that the sort leaves entries from earlier calls in their
	// place when bClearFileNames is false.
	TArray<FString> Found;
	for (const fs::recursive_directory_iterator End; It != End; It.increment(Error))
	{
		if (Error)
		{
			break;
		}
		std::error_code StatusError;
		const bool bIsDir = It->is_directory(StatusError);
		const bool bIsFile = It->is_regular_file(StatusError);
		// Leaves out unwanted kinds, and whatever is neither file nor folder, such as a socket or
		// a dangling link. A folder left out of the results is still searched.
		if ((bIsDir && !bDirectories) || (bIsFile && !bFiles) || (!bIsDir && !bIsFile))
		{
			continue;
		}
		const std::string Name = It->path().filename().string();
		// The wildcard is tested against the last part of the path only, while the result holds
		// the path from StartDirectory on.
		if (Wildcard.IsEmpty() || WildcardMatch(*Wildcard, Name.c_str()))
		{
			Found.Add(FString(It->path().generic_string()));
		}
	}
	Found.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::CaseSensitive) < 0; });
	OutPaths.Append(Found);
}

int64 IFileManager::FileSize(const FString& Filename) const
{
	std::error_code Error;
	const uintmax_t Size = fs::file_size(ToPath(Filename), Error);
	// -1 marks a failure, since 0 is the size of an empty file.
	return Error ? -1 : int64(Size);
}

// Gives the modification time in whole seconds, following links. A file that cannot be examined
// gets the minimum value, so it compares as older than any real one.
FDateTime IFileManager::GetTimeStamp(const FString& Filename) const
{
	struct stat Info;
	if (::stat(*Filename, &Info) != 0)
	{
		return FDateTime::MinValue();
	}
	return FDateTime::FromUnixTimestamp(int64(Info.st_mtime));
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename)
{
	std::string Bytes;
	if (!ReadAll(Filename, Bytes))
	{
		return false;
	}
	// The size is clamped before the cast because the array counts with int32. This sits after the
	// read, so a failed load leaves Result unchanged.
	Result.Reset(int32(std::min<size_t>(Bytes.size(), size_t(INT32_MAX))));
	for (const char C : Bytes)
	{
		Result.Add(static_cast<uint8>(C));
	}
	return true;
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename)
{
	std::string Bytes;
	if (!ReadAll(Filename, Bytes))
	{
		return false;
	}
	Result = DecodeText(std::move(Bytes));
	return true;
}

// Reports why a load failed, so that a caller can tell a missing file (ENOENT) from an unreadable
// one; 0 on success.
bool FFileHelper::LoadFileToString(FString& Result, const FString& Filename, int32& OutErrno)
{
	std::string Bytes;
	if (!ReadAll(*Filename, Bytes))
	{
		OutErrno = errno;
		return false;
	}
	OutErrno = 0;
	Result = DecodeText(std::move(Bytes));
	return true;
}

// Accepts both line endings, even mixed. "a\r\nb\n" gives "a" and "b": the last newline ends a
// line and adds no empty one, while blank lines in between are kept.
bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	FString Text;
	if (!LoadFileToString(Text, Filename))
	{
		return false;
	}
	Result.Reset();
	const std::string& S = Text.GetStd();
	size_t Start = 0;
	while (Start < S.size())
	{
		size_t End = S.find('\n', Start);
		if (End == std::string::npos)
		{
			End = S.size();
		}
		size_t LineEnd = End;
		if (LineEnd > Start && S[LineEnd - 1] == '\r')
		{
			--LineEnd;
		}
		Result.Add(FString(S.substr(Start, LineEnd - Start)));
		Start = End + 1;
	}
	return true;
}

// Writes the string's bytes as they are, with no byte order mark added.
bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename)
{
	FString Error;
	if (!Filename || !WriteFileAtomically(String.View(), FString(Filename), &Error))
	{
		UE_LOG(LogFileManager, Warning, TEXT("%s"), *Error);
		return false;
	}
	return true;
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Bytes, const TCHAR* Filename)
{
	FString Error;
	const std::string_view View(reinterpret_cast<const char*>(Bytes.GetData()), size_t(Bytes.Num()));
	if (!Filename || !WriteFileAtomically(View, FString(Filename), &Error))
	{
		UE_LOG(LogFileManager, Warning, TEXT("%s"), *Error);
		return false;
	}
	return true;
}

// The steps must keep their order: write, flush, close, rename, sync the folder. Until the rename,
// any failure leaves the target as it was.
bool FFileHelper::WriteFileAtomically(std::string_view Bytes, const FString& Filename, FString* OutError, const FAtomicWriteOptions& Options)
{
	// Returns false so that each failing step can store its message and leave in one statement.
	auto Fail = [OutError](const FString& Why)
	{
		if (OutError)
		{
			*OutError = Why;
		}
		return false;
	};
	if (Filename.IsEmpty())
	{
		return Fail(TEXT("Cannot write a file without a name"));
	}
	const fs::path Target = ToPath(Filename);
	const fs::path Directory = Target.parent_path();
	std::error_code DirError;
	if (!Directory.empty())
	{
		fs::create_directories(Directory, DirError);
		// Tests the result rather than the error code; an empty parent, as for a bare file name,
		// means the current folder and skips this.
		if (!fs::is_directory(Directory, DirError))
		{
			return Fail(FString::Printf(TEXT("Cannot make the folder %s"), Directory.c_str()));
		}
	}
	const bool bFixedName = !Options.TemporaryFilenameForTesting.IsEmpty();
	std::string Temp;
	int Descriptor = -1;
	// O_EXCL and O_NOFOLLOW: the file is new and ours, never something planted at its name. A
	// clash with a leftover of the same name (a reused pid) takes the next name.
	for (int32 Attempt = 0; Attempt < 16 && Descriptor < 0; ++Attempt)
	{
		Temp = bFixedName ? Options.TemporaryFilenameForTesting.GetStd() : MakeTemporaryName(Target.string());
		Descriptor = ::open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(Options.Mode));
		// Only a name clash is worth another turn, and only with generated names; a fixed name
		// would clash again, and other errors would repeat.
		if (Descriptor < 0 && (errno != EEXIST || bFixedName))
		{
			break;
		}
	}
	if (Descriptor < 0)
	{
		return Fail(ErrnoText("Cannot create", Temp));
	}
	// O_CREAT applies the mode through the umask; set it exactly.
	::fchmod(Descriptor, mode_t(Options.Mode));
	const bool bWritten = WriteAllToDescriptor(Descriptor, Bytes);
	// The message is built now because the calls below may overwrite errno.
	const FString WriteError = bWritten ? FString() : ErrnoText("Cannot write", Temp);
	// The data must be on disk before the rename; otherwise a power loss could leave the new name
	// pointing at missing content.
	const bool bSynced = bWritten && ::fsync(Descriptor) == 0;
	const FString SyncError = (bWritten && !bSynced) ? ErrnoText("Cannot flush", Temp) : FString();
	// Runs after a failed write or flush too, so the descriptor does not leak. The earliest
	// failure is the one reported.
	const bool bClosed = ::close(Descriptor) == 0;
	if (!bWritten || !bSynced || !bClosed)
	{
		const FString CloseError = bClosed ? FString() : ErrnoText("Cannot close", Temp);
		::unlink(Temp.c_str());
		return Fail(!bWritten ? WriteError : (!bSynced ? SyncError : CloseError));
	}
	// When the hook returns false the temporary file stays on disk, as after a crash at this
	// point, and the target is untouched. RemoveStaleTemporaryFiles can delete it later if it has
	// a generated name.
	if (Options.BeforeRename && !Options.BeforeRename())
	{
		return Fail(FString::Printf(TEXT("Writing %s was interrupted before it replaced the file"), *Filename));
	}
	// rename swaps the file in one step: other processes open either the old file or the new one.
	if (::rename(Temp.c_str(), Target.c_str()) != 0)
	{
		const FString RenameError = ErrnoText("Cannot replace", Target.string());
		::unlink(Temp.c_str());
		return Fail(RenameError);
	}
	FString DirectoryError;
	const FString DirectoryName(Directory.string());
	// The rename is recorded in the folder, so the folder needs its own flush. On failure the
	// result is false although the target already holds the new bytes.
	if (!(Options.SyncDirectory ? Options.SyncDirectory(DirectoryName, &DirectoryError) : SyncDirectory(DirectoryName, &DirectoryError)))
	{
		return Fail(FString::Printf(TEXT("%s was replaced but may not survive a power loss: %s"), *Filename, *DirectoryError));
	}
	return true;
}

bool FFileHelper::SyncDirectory(const FString& Directory, FString* OutError)
{
	// The parent of a bare file name is empty, which stands for the current folder.
	const std::string Path = Directory.IsEmpty() ? std::string(".") : Directory.GetStd();
	const int Descriptor = ::open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	bool bSynced = Descriptor >= 0 && ::fsync(Descriptor) == 0;
	if (!bSynced && OutError)
	{
		*OutError = ErrnoText(Descriptor < 0 ? "Cannot open the folder" : "Cannot sync the folder", Path);
	}
	// A close error is reported only if nothing failed before it, so the first message is kept.
	if (Descriptor >= 0 && ::close(Descriptor) != 0 && bSynced)
	{
		bSynced = false;
		if (OutError)
		{
			*OutError = ErrnoText("Cannot close the folder", Path);
		}
	}
	return bSynced;
}

bool FFileHelper::IsTemporaryFilename(const FString& CleanFilename)
{
	const std::string_view Name = CleanFilename.View();
	// Takes the last marker, so a target whose own name contains the marker still works. A marker
	// at position 0 has no target name before it and is rejected.
	const size_t Marker = Name.rfind(TemporaryMarker);
	if (Marker == std::string_view::npos || Marker == 0)
	{
		return false;
	}
	// <digits>-<digits>-<8 hex digits>
	std::string_view Rest = Name.substr(Marker + TemporaryMarker.size());
	// Each pass removes one number and its dash: "12-3-0000beef" becomes "3-0000beef", then
	// "0000beef", which must be exactly eight hex digits.
	for (int32 Field = 0; Field < 2; ++Field)
	{
		size_t Digits = 0;
		while (Digits < Rest.size() && Rest[Digits] >= '0' && Rest[Digits] <= '9')
		{
			++Digits;
		}
		if (Digits == 0 || Digits >= Rest.size() || Rest[Digits] != '-')
		{
			return false;
		}
		Rest.remove_prefix(Digits + 1);
	}
	return Rest.size() == 8 && std::all_of(Rest.begin(), Rest.end(), [](char C) { return std::isxdigit(static_cast<unsigned char>(C)) != 0; });
}

// Judges files by name alone and does not ask whether their writer is still running, so call it
// only while nothing is being written under Directory. A folder that cannot be opened gives 0.
int32 FFileHelper::RemoveStaleTemporaryFiles(const FString& Directory)
{
	int32 Removed = 0;
	std::error_code Error;
	fs::recursive_directory_iterator It(ToPath(Directory), fs::directory_options::skip_permission_denied, Error);
	for (const fs::recursive_directory_iterator End; !Error && It != End; It.increment(Error))
	{
		std::error_code StatusError;
		// Does not follow links, so a link with a matching name is left alone.
		if (!fs::is_regular_file(It->symlink_status(StatusError)) || !IsTemporaryFilename(FString(It->path().filename().string())))
		{
			continue;
		}
		if (::unlink(It->path().c_str()) == 0)
		{
			++Removed;
			UE_LOG(LogFileManager, Log, TEXT("Removed %s, left by an interrupted write"), It->path().c_str());
		}
	}
	return Removed;
}
