#pragma once

#include "tools/standin/run_service.h"
#include "tools/standin/tag_game_archive.h"

namespace velora::standin {

/// The older web service together with its Tag calls, as in docs/service.md.
class GameService : public RunService {
public:
  GameService(MemberDirectory& members, RunArchive& runs, const QString& gamesPath);

  const TagGameArchive& games() const { return games_; }

  Response handle(const Request& request) override;

private:
  Response getGame(const Request& request, MemberID member);
  Response getGames(const Request& request, MemberID member);
  Response getActiveGames(const Request& request, MemberID member);
  Response getInvitations(const Request& request, MemberID member);
  Response findMember(const Request& request, MemberID member);
  Response createGame(const Request& request, MemberID member);
  Response addComment(const Request& request, MemberID member);

  /// The owner, and then each guest once. Empty if a name is neither an address nor a member's id.
  std::vector<TagGame::Player> playersNamed(const QString& list, MemberID owner) const;
  std::vector<const TagGame*> gamesOf(MemberID member) const;

  MemberDirectory& members_;
  RunArchive& runs_;
  TagGameArchive games_;
};

}  // namespace velora::standin
