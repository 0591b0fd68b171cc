// The sessions of a run over the ranks of an MPI job. Rank r plays sessions r, r + n, r + 2n, ... on
// its own threads and sends each result to rank 0 as it finishes, in its session order; rank 0
// merges its own results with those it receives into one stream in session order. Results are sent
// synchronously, a few at a time, so a rank that is ahead waits for rank 0 instead of piling its
// results up there: rank 0 holds a few waiting results per rank at most, and memory does not grow
// with the sessions.
#include <mpi.h>
#include <pthread.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "error_line.h"
#include "exit_codes.h"
#include "process_group.h"
#include "session_wire.h"

namespace rs::cli {
namespace {

constexpr int kReportingRank = 0;
constexpr int kResultTag = 1;  // to rank 0: one session's result, encoded
constexpr int kEndTag = 2;     // to rank 0: every result was sent; one byte, whether this rank stopped
constexpr int kStopTag = 3;    // from rank 0, once per run: one byte, whether the run stops

// A process joins the MPI job once, for its whole life, so what MPI says of it is kept once too.
bool joined = false;
int rank = 0;
int ranks = 1;
uint64_t commandFingerprint = 0;

// mpirun tells the processes it starts who they are; a program started by hand is no MPI job.
bool StartedByMpirun() {
  return std::getenv("OMPI_COMM_WORLD_SIZE") != nullptr || std::getenv("PMIX_RANK") != nullptr ||
         std::getenv("PMI_SIZE") != nullptr;
}

// FNV-1a over the arguments, each ended by a zero byte.
uint64_t FingerprintOf(int argc, char** argv) {
  uint64_t hash = 14695981039346656037ull;
  for (int i = 1; i < argc; ++i)
    for (const char* c = argv[i];; ++c) {
      hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
      if (*c == '\0') break;
    }
  return hash;
}

// "rank 1 of 4: ", to say which process a reason comes from.
std::string RankNamed(int which) {
  return "rank " + std::to_string(which) + " of " + std::to_string(ranks) + ": ";
}

// "rank 1 of 4 on node7: ", for a process that names itself.
std::string ThisRankNamed() {
  char host[MPI_MAX_PROCESSOR_NAME] = {};
  int length = 0;
  MPI_Get_processor_name(host, &length);
  return "rank " + std::to_string(rank) + " of " + std::to_string(ranks) + " on " + host + ": ";
}

// Open MPI waits by spinning, which would take a core from the sessions' threads for as long as a
// process waits for another. Waits here look now and then instead, more and more seldom up to every
// 200 microseconds: little beside even a short session's play, and a few thousand wake-ups a second.
class Patience {
 public:
  void Wait() {
    std::this_thread::sleep_for(pause_);
    pause_ = std::min(pause_ * 2, std::chrono::microseconds(200));
  }

 private:
  std::chrono::microseconds pause_{5};
};

void Complete(MPI_Request& request) {
  Patience patience;
  for (int done = 0;; patience.Wait()) {
    MPI_Test(&request, &done, MPI_STATUS_IGNORE);
    if (done != 0) return;
  }
}

void CompleteAll(std::vector<MPI_Request>& requests) {
  Patience patience;
  for (int done = 0;; patience.Wait()) {
    MPI_Testall(static_cast<int>(requests.size()), requests.data(), &done, MPI_STATUSES_IGNORE);
    if (done != 0) return;
  }
}

MPI_Status NextMessageFrom(int from) {
  Patience patience;
  MPI_Status status;
  for (int waiting = 0;; patience.Wait()) {
    MPI_Iprobe(from, MPI_ANY_TAG, MPI_COMM_WORLD, &waiting, &status);
    if (waiting != 0) return status;
  }
}

struct Readiness {
  int64_t status = 0;  // as wide as the fingerprint, so the record has no padding to send
  uint64_t fingerprint = 0;
};

// Sent synchronously: done once the receiver has begun to take it.
void SendByte(int to, int tag, bool value) {
  const uint8_t byte = value ? 1 : 0;
  MPI_Request request;
  MPI_Issend(&byte, 1, MPI_BYTE, to, tag, MPI_COMM_WORLD, &request);
  Complete(request);
}

bool ReceiveByte(int from, int tag) {
  uint8_t byte = 0;
  MPI_Request request;
  MPI_Irecv(&byte, 1, MPI_BYTE, from, tag, MPI_COMM_WORLD, &request);
  Complete(request);
  return byte != 0;
}

// A few results on their way to rank 0 at once, so that short sessions are not held up by the
// wait for each one to be taken; a rank further ahead than that waits.
class ResultsInFlight {
 public:
  void Send(const SessionResult& r) {
    if (flying_.size() == kMostInFlight) Land();
    Flight& next = flying_.emplace_back();
    next.bytes = EncodeSessionResult(r);
    MPI_Issend(next.bytes.data(), static_cast<int>(next.bytes.size()), MPI_BYTE, kReportingRank, kResultTag,
               MPI_COMM_WORLD, &next.request);
  }

  void LandAll() {
    while (!flying_.empty())
      Land();
  }

 private:
  static constexpr size_t kMostInFlight = 4;
  struct Flight {
    std::vector<uint8_t> bytes;
    MPI_Request request = MPI_REQUEST_NULL;
  };

  void Land() {
    Complete(flying_.front().request);
    flying_.pop_front();
  }

  std::deque<Flight> flying_;
};

// A rank other than 0: its share, each result sent as it comes; it stops when rank 0 says so.
bool PlayShareAndSend(const PreparedRun& run, RunProgress& progress, SessionShare share) {
  std::optional<bool> stop;  // rank 0's word, once it came
  ResultsInFlight results;
  RunSessions(
      run, progress,
      [&](SessionResult&& r) {
        results.Send(r);
        int waiting = 0;
        MPI_Iprobe(kReportingRank, kStopTag, MPI_COMM_WORLD, &waiting, MPI_STATUS_IGNORE);
        if (waiting == 0 || stop) return;
        stop = ReceiveByte(kReportingRank, kStopTag);
        if (*stop) progress.stopRequested.store(true);
      },
      share);
  results.LandAll();
  SendByte(kReportingRank, kEndTag, progress.stopRequested.load());
  if (!stop) stop = ReceiveByte(kReportingRank, kStopTag);
  return !*stop;
}

// Rank 0's merge of the other ranks' results into its own stream. Each rank sends a beginning of
// its share (all of it, or what it played before a stop) and then its end, so the next result of a
// rank is known to be the next of its share, or none.
class Merge {
 public:
  Merge(RunProgress& progress, const std::function<void(SessionResult&&)>& take)
      : progress_(progress), take_(take), waiting_(static_cast<size_t>(ranks)), ended_(waiting_.size()) {}

  // Every result of another rank for a session before `limit` is handed on, in session order.
  void HandOnBefore(int32_t limit) {
    for (; next_ < limit; ++next_) {
      const auto from = static_cast<size_t>(next_ % ranks);
      if (from == kReportingRank) continue;
      if (!waiting_[from] && !ended_[from]) waiting_[from] = ReceiveFrom(static_cast<int>(from));
      if (!waiting_[from] || waiting_[from]->session != next_) continue;  // left out by a stop
      progress_.rolls.fetch_add(waiting_[from]->rolls, std::memory_order_relaxed);
      progress_.sessionsFinished.fetch_add(1, std::memory_order_relaxed);
      take_(std::move(*waiting_[from]));
      waiting_[from].reset();
    }
    if (progress_.stopRequested.load()) TellEveryRank(true);
  }

  // The rest, once rank 0 has played its share, up to every rank's end; then every rank learns
  // whether the run stopped, which is the answer.
  bool Finish(int32_t sessions) {
    HandOnBefore(sessions);
    for (size_t from = 0; from < ended_.size(); ++from)
      while (from != kReportingRank && !ended_[from])
        ReceiveFrom(static_cast<int>(from));  // a stop left nothing else to come
    TellEveryRank(progress_.stopRequested.load());
    CompleteAll(told_);
    return word_ == 0;
  }

 private:
  // The next message of a rank: a result, or none when it was the rank's end.
  std::optional<SessionResult> ReceiveFrom(int from) {
    MPI_Status status = NextMessageFrom(from);
    int count = 0;
    MPI_Get_count(&status, MPI_BYTE, &count);
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    MPI_Recv(bytes.data(), count, MPI_BYTE, from, status.MPI_TAG, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    if (status.MPI_TAG == kResultTag) return Decoded(bytes, from);
    ended_[static_cast<size_t>(from)] = true;
    if (!bytes.empty() && bytes[0] != 0) progress_.stopRequested.store(true);  // a stop there stops all
    return std::nullopt;
  }

  // Only another build of the program sends what this one cannot read: nothing sound can come of
  // the run, so the job ends here.
  static SessionResult Decoded(const std::vector<uint8_t>& bytes, int from) {
    std::optional<SessionResult> r = DecodeSessionResult(bytes);
    if (r) return std::move(*r);
    PrintError("", RankNamed(from) +
                       "sent a session result this build cannot read; run the same "
                       "ravelstone-sim on every host");
    MPI_Abort(MPI_COMM_WORLD, kExitUsage);
    return {};
  }

  // Once per run, each other rank is told whether to stop; a rank that ended early still waits for
  // the word. Sent without waiting, since a rank may itself be waiting for its result to be taken.
  void TellEveryRank(bool stop) {
    if (!told_.empty()) return;
    word_ = stop ? 1 : 0;
    told_.resize(static_cast<size_t>(ranks), MPI_REQUEST_NULL);
    for (int to = 0; to < ranks; ++to)
      if (to != kReportingRank)
        MPI_Isend(&word_, 1, MPI_BYTE, to, kStopTag, MPI_COMM_WORLD, &told_[static_cast<size_t>(to)]);
  }

  RunProgress& progress_;
  const std::function<void(SessionResult&&)>& take_;
  std::vector<std::optional<SessionResult>> waiting_;  // a rank's next result, received ahead of its turn
  std::vector<bool> ended_;
  int32_t next_ = 0;  // the first session not yet handed on from another rank
  uint8_t word_ = 0;  // what every rank was told: 1 to stop
  std::vector<MPI_Request> told_;
};

}  // namespace

ProcessGroup::ProcessGroup(int& argc, char**& argv) {
  if (!StartedByMpirun()) return;
  // The threads MPI starts never take a stop signal, which mpirun sends every process on Ctrl+C:
  // it must reach the program's own watcher, which ends the run with its report.
  sigset_t stops;
  sigset_t before;
  sigemptyset(&stops);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP})
    sigaddset(&stops, signal);
  pthread_sigmask(SIG_BLOCK, &stops, &before);
  // Only the main thread of each process calls MPI; the sessions' threads never do.
  int provided = 0;
  MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  joined = true;
  MPI_Comm_rank(MPI_COMM_WORLD, &rank);
  MPI_Comm_size(MPI_COMM_WORLD, &ranks);
  commandFingerprint = FingerprintOf(argc, argv);
}

ProcessGroup::~ProcessGroup() {
  if (joined) MPI_Finalize();
}

int ProcessCount() {
  return ranks;
}

bool WritesTheReport() {
  return rank == kReportingRank;
}

int StartTogether(std::string_view command, const RunError& error) {
  if (!joined) {
    if (error.exitCode != kExitDone) PrintError(command, error.message);
    return error.exitCode;
  }
  const Readiness mine{error.exitCode, commandFingerprint};
  std::vector<Readiness> all(static_cast<size_t>(ranks));
  MPI_Allgather(&mine, sizeof mine, MPI_BYTE, all.data(), sizeof mine, MPI_BYTE, MPI_COMM_WORLD);
  int worst = kExitDone;
  int firstFailing = -1;
  for (int r = 0; r < ranks; ++r) {
    const Readiness& it = all[static_cast<size_t>(r)];
    if (it.fingerprint != all[0].fingerprint) {
      if (WritesTheReport())
        PrintError(command, RankNamed(r) +
                                "started with another command line than rank 0; start every "
                                "process of the job with the same one");
      return kExitUsage;
    }
    if (it.status == kExitDone) continue;
    worst = std::max(worst, static_cast<int>(it.status));
    if (firstFailing < 0) firstFailing = r;
  }
  if (rank == firstFailing)
    PrintError(command, (rank == kReportingRank ? "" : ThisRankNamed()) + error.message);
  return worst;
}

bool RunSessionsOnEveryProcess(const PreparedRun& run, RunProgress& progress,
                               const std::function<void(SessionResult&&)>& take) {
  if (ranks == 1) {
    RunSessions(run, progress, take);
    return !progress.stopRequested.load();
  }
  const SessionShare share{rank, ranks};
  if (!WritesTheReport()) return PlayShareAndSend(run, progress, share);
  Merge merge(progress, take);
  RunSessions(
      run, progress,
      [&](SessionResult&& own) {
        merge.HandOnBefore(own.session);
        take(std::move(own));
      },
      share);
  return merge.Finish(run.inputs().sessions);
}

std::string AcrossMachinesHelp() {
  return "Across machines: started by mpirun (Open MPI), run and compare share their sessions out "
         "over the processes, each playing on --threads cores, and rank 0 writes the one report, the "
         "same as on one machine apart from the timings. See the README.";
}

}  // namespace rs::cli
