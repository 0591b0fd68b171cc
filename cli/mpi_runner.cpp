// The sessions of a run over the ranks of an MPI job. Rank r plays sessions r, r + n, r + 2n, ... on
// its own threads and sends each result to rank 0 as it finishes, in its session order; rank 0
// merges its own results with those it receives into one stream in session order. Interleaving
// the sessions keeps the ranks in step, so rank 0 holds at most one waiting result per rank.
#include <mpi.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "process_group.h"
#include "session_wire.h"

namespace rs::cli {
namespace {

constexpr int kReportingRank = 0;
constexpr int kResultTag = 1;  // one session's result, encoded
constexpr int kEndTag = 2;     // the rank has sent every result; one byte: whether it was stopped

// A process joins the MPI job once, for its whole life, so what MPI says of it is kept once too.
bool joined = false;
int rank = 0;
int ranks = 1;

// mpirun tells the processes it starts who they are; a program started by hand is no MPI job.
bool StartedByMpirun() {
  return std::getenv("OMPI_COMM_WORLD_SIZE") != nullptr || std::getenv("PMIX_RANK") != nullptr ||
         std::getenv("PMI_SIZE") != nullptr;
}

void SendResult(const SessionResult& r) {
  const std::vector<uint8_t> bytes = EncodeSessionResult(r);
  MPI_Send(bytes.data(), static_cast<int>(bytes.size()), MPI_BYTE, kReportingRank, kResultTag,
           MPI_COMM_WORLD);
}

void SendEnd(bool stopped) {
  const uint8_t flag = stopped ? 1 : 0;
  MPI_Send(&flag, 1, MPI_BYTE, kReportingRank, kEndTag, MPI_COMM_WORLD);
}

// Rank 0's merge of the other ranks' results into its own stream. Each rank sends a beginning of
// its sessions (all of them, or those started before a stop) and then its end, so the next session
// to come from another rank is known without asking it.
class Merge {
 public:
  Merge(RunProgress& progress, const std::function<void(SessionResult&&)>& take)
      : progress_(progress), take_(take), ended_(static_cast<size_t>(ranks), false) {}

  // Every result of another rank for a session before `limit` is handed on, in session order.
  void HandOnBefore(int32_t limit) {
    for (; next_ < limit; ++next_) {
      const int from = next_ % ranks;
      if (from == kReportingRank || ended_[static_cast<size_t>(from)]) continue;
      std::optional<SessionResult> r = ReceiveFrom(from);
      if (!r) continue;
      progress_.rolls.fetch_add(r->rolls, std::memory_order_relaxed);
      progress_.sessionsFinished.fetch_add(1, std::memory_order_relaxed);
      take_(std::move(*r));
    }
  }

  // The rest, once this rank has played its share: every other rank's results, then its end.
  // True when some rank was stopped by a signal.
  bool Finish(int32_t sessions) {
    HandOnBefore(sessions);
    for (int from = 0; from < ranks; ++from)
      while (from != kReportingRank && !ended_[static_cast<size_t>(from)])
        ReceiveFrom(from);  // only its end is left to come
    return stopped_;
  }

 private:
  // The next message of a rank: a result, or none when it was the rank's end.
  std::optional<SessionResult> ReceiveFrom(int from) {
    MPI_Status status;
    MPI_Probe(from, MPI_ANY_TAG, MPI_COMM_WORLD, &status);
    int count = 0;
    MPI_Get_count(&status, MPI_BYTE, &count);
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    MPI_Recv(bytes.data(), count, MPI_BYTE, from, status.MPI_TAG, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    if (status.MPI_TAG == kResultTag) return DecodeSessionResult(bytes);
    ended_[static_cast<size_t>(from)] = true;
    stopped_ = stopped_ || (!bytes.empty() && bytes[0] != 0);
    return std::nullopt;
  }

  RunProgress& progress_;
  const std::function<void(SessionResult&&)>& take_;
  std::vector<bool> ended_;
  int32_t next_ = 0;  // the first session not yet handed on from another rank
  bool stopped_ = false;
};

}  // namespace

ProcessGroup::ProcessGroup(int& argc, char**& argv) {
  if (!StartedByMpirun()) return;
  // Only the main thread of each process calls MPI; the sessions' threads never do.
  int provided = 0;
  MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
  joined = true;
  MPI_Comm_rank(MPI_COMM_WORLD, &rank);
  MPI_Comm_size(MPI_COMM_WORLD, &ranks);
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

int StatusOfEveryProcess(int status) {
  if (!joined) return status;
  int worst = status;
  MPI_Allreduce(&status, &worst, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
  return worst;
}

void RunSessionsOnEveryProcess(const PreparedRun& run, RunProgress& progress,
                               const std::function<void(SessionResult&&)>& take) {
  const SessionShare share{rank, ranks};
  if (ranks == 1) {
    RunSessions(run, progress, take);
    return;
  }
  if (!WritesTheReport()) {
    RunSessions(
        run, progress, [](SessionResult&& r) { SendResult(r); }, share);
    SendEnd(progress.stopRequested.load());
    return;
  }
  Merge merge(progress, take);
  RunSessions(
      run, progress,
      [&](SessionResult&& own) {
        merge.HandOnBefore(own.session);
        take(std::move(own));
      },
      share);
  if (merge.Finish(run.inputs().sessions)) progress.stopRequested.store(true);
}

}  // namespace rs::cli
