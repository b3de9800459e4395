/*
 * Gives the store tests two small linked entities and a fixture that opens a real file in the test
 * platform's documents folder. Records are made in the open context, and reopen() replaces that
 * context over the same path, so that a test sees only what was saved.
 */
#pragma once

#include "model/store/entity.h"
#include "platform/folders.h"
#include "support/platform/test_platform.h"

namespace velora::model {

struct Book;

struct Shelf : Entity<Shelf> {
  static constexpr std::string_view kEntityName = "Shelf";

  Attribute<QString> label{this, "label"};
  // Each relationship names its inverse on the other entity, and the two declarations must agree.
  ToMany<Book> books{this, "books", "shelf"};
  ToOne<Book> showpiece{this, "showpiece", "shownOn"};
};

struct Book : Entity<Book> {
  static constexpr std::string_view kEntityName = "Book";

  void prepareForDeletion() override {
    // An empty std::function throws when called, so books without a handler skip it.
    if (onDeletion) {
      onDeletion();
    }
  }

  Attribute<QString> title{this, "title"};
  Attribute<qint64> number{this, "number", 0};
  Attribute<double> weight{this, "weight"};
  Attribute<bool> lent{this, "lent"};
  Attribute<platform::Date> bought{this, "bought"};
  ToOne<Shelf> shelf{this, "shelf", "books"};
  ToOne<Shelf> shownOn{this, "shownOn", "showpiece"};
  std::function<void()> onDeletion;
};

/// A store with a small model of its own.
struct Library : testing::Test {
  Library() { reopen(); }

  // emplace() destroys the old context before it builds the new one. If opening throws, the
  // optional is left empty.
  void reopen() { context.emplace(path, std::vector{Shelf::entity(), Book::entity()}); }

  static Ref<Book> book(qint64 number, std::optional<double> weight = {}) {
    const Ref<Book> book = Book::create();
    book->number = number;
    book->weight = weight;
    return book;
  }

  test::TestPlatform platform;
  QString path = platform::Folders::shared().documents(u"library.sqlite"_s);
  std::optional<VLManagedObjectContext> context;
};

}  // namespace velora::model
