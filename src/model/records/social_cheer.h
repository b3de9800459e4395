#pragma once

#include "model/store/entity.h"

namespace velora::model {

class Workout;

enum class CheerSource { Facebook = 0 };

enum class CheerType { Comment = 0, Like = 1 };

/// A friend's comment on, or like of, a run's post.
class SocialCheer : public Entity<SocialCheer> {
public:
  static constexpr std::string_view kEntityName = "SocialCheer";

  Attribute<CheerSource> source{this, "source"};
  Attribute<CheerType> cheerType{this, "cheerType"};
  /// Its id on that network.
  Attribute<QString> remoteID{this, "remoteID"};
  Attribute<platform::Date> date{this, "date"};
  Attribute<QString> text{this, "text"};

  /// The sender's name, the address of their picture, and its local copy.
  Attribute<QString> name{this, "name"};
  Attribute<QString> remoteAvatarPath{this, "remoteAvatarPath"};
  Attribute<QString> avatarPath{this, "avatarPath"};

  ToOne<Workout> workout{this, "workout", "socialCheers"};
};

}  // namespace velora::model
