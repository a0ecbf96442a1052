/*
 * Creates the starting state of play from a word board and turns a state into a Value for display.
 * The conversion goes one way: reading a state back is refused. Tiles and words are held as
 * parallel lists that share their indices.
 */
#include "board/BoardState.h"

#include "board/WordBoard.h"

namespace wb {

BoardState BoardState::FromWordBoard(const WordBoard& board) {
    BoardState state;
    state.wordBoardId = board.id;
    state.wordBoardSize = board.size;
    state.words = board.words;
    // One flag per word, in the same order as the words.
    state.foundWords.assign(board.words.size(), false);
    state.tileStates.reserve(board.wordTiles.size());
    state.tileLetters.reserve(board.wordTiles.size());
    for (const WordTile& tile : board.wordTiles) {
        // Both lists get an entry for every tile, blank ones included, so an index means the same
        // cell in each.
        state.tileLetters.push_back(tile.hasLetter ? tile.letter : u'\0');
        state.tileStates.push_back(tile.hasLetter ? TileState::UsedButNotFound : TileState::NotUsed);
    }
    return state;
}

bool FieldCodec<std::shared_ptr<BoardState>>::Read(const Value&, std::shared_ptr<BoardState>&, LoadContext&,
                                                   std::string& error) {
    return (error = "is run-time state and cannot be set"), false;
}

Value FieldCodec<std::shared_ptr<BoardState>>::Write(const std::shared_ptr<BoardState>& state) {
    if (!state)
        return Value();
    Value v = Value::MakeObject();
    v.Set("wordBoardId", state->wordBoardId);
    v.Set("wordBoardSize", state->wordBoardSize);
    v.Set("words", FieldCodec<std::vector<std::string>>::Write(state->words));
    Value found = Value::MakeArray();
    for (bool f : state->foundWords)
        found.PushBack(f);
    v.Set("foundWords", std::move(found));
    v.Set("tileStates", FieldCodec<std::vector<TileState>>::Write(state->tileStates));
    std::string letters;
    // A row holding A, a blank and B is written as "A.B", which keeps one character per cell.
    for (char16_t c : state->tileLetters)
        letters += c == 0 ? '.' : static_cast<char>(c);
    v.Set("tileLetters", letters); // row-major, "." for a cell without a letter
    v.Set("nextHintIndex", state->nextHintIndex);
    Value hints = Value::MakeArray();
    // Each shown hint becomes a two-element array, the word first and then the letter.
    for (const auto& [word, letter] : state->hintLettersShown)
        hints.PushBack(Value(Value::Array{Value(word), Value(letter)}));
    v.Set("hintLettersShown", std::move(hints));
    return v;
}

} // namespace wb
