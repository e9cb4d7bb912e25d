#pragma once
// A test-case name from a description ("recria sem terminacao com H" -> RecriaSemTerminacaoComH):
// ASCII letters and digits of the text, each word capitalised; the rest is dropped.
#include <cctype>
#include <string>
#include <string_view>

inline std::string NomeCaso(std::string_view texto) {
    std::string nome;
    bool inicioPalavra = true;
    for (const char ch : texto) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) continue;  // an accented letter is dropped inside its word
        if (std::isalnum(c)) {
            nome += inicioPalavra ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            inicioPalavra = false;
        } else {
            inicioPalavra = true;
        }
    }
    return nome.empty() ? std::string("Vazio") : nome;
}
