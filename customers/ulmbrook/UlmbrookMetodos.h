#pragma once
// The monthly exchange files of the Trialis cooperatives (Ulmbrook, Fennick and Tarsel): a feed
// file ("R") and a financial file ("F") per farm, ";"-separated lines. Their names and masks,
// the rules of a line, and the acceptance pass that takes a file whole or refuses it whole
// before anything of it is written.
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TvdConnection;

inline const QString kMsgArquivoForaPadraoUlmbrook = QStringLiteral(
    "O arquivo não está no padrão esperado para importação. Por favor contate o Adm. Suínos da Trialis.");
inline const QString kMsgRacaoInvalidaUlmbrook = QStringLiteral(
    "Existem códigos de ração inválidos no arquivo de importação. Faça contato com o Adm. Suínos Trialis solicitando "
    "informações.");
inline const QString kMsgContaInvalidaUlmbrook = QStringLiteral(
    "Existem códigos de Conta Financeira inválidos no arquivo de importação. Faça contato com o Adm. Suínos Trialis "
    "solicitando informações.");

// Progress of a batch as the data layer reports it; the window (or a test) hands these in.
struct TProgressoUlmbrook {
    std::function<void(const QString& titulo, int maximo)> inicia;
    // One step done; false when the user cancelled.
    std::function<bool()> avanca;
    std::function<void()> fecha;

    void Inicia(const QString& titulo, int maximo) const {
        if (inicia) inicia(titulo, maximo);
    }
    bool Avanca() const { return !avanca || avanca(); }
    void Fecha() const {
        if (fecha) fecha();
    }
};

// The ";" a line of the kind holds: 4 for a feed file, 9 for a financial file.
int SeparadoresUlmbrook(QChar tipo);
// The kind of a file, told by the last character of its name: 'F' financial, anything else feed.
QChar TipoArquivoUlmbrook(const QString& nome);

// The installation serial of emrConfig, exactly as stored.
QString SerieInstalacaoUlmbrook(TvdConnection& conexao);
// The local names' prefix: the serial trimmed of blanks, then the farm code.
QString PrefixoArquivoUlmbrook(const QString& serie, const QString& empresa);
// Local mask: the prefix, "*.Mirel" and the kind letter.
QString MascaraLocalUlmbrook(const QString& prefixo, QChar tipo);
// Server mask: "/Envio/", the serial as stored, the farm, "_*.Mirel" and the kind letter.
QString MascaraFTPUlmbrook(const QString& serie, const QString& empresa, QChar tipo);
// A name against a mask of "*" and "?" (letter case ignored, as the cooperatives' servers and
// the farms' folders do); only the part after the last "/" of each is compared.
bool NomeCasaMascaraUlmbrook(const QString& nome, const QString& mascara);
// The files of a folder whose names match the mask (hidden and read-only ones too), by name.
QStringList ArquivosPastaUlmbrook(const QString& pasta, const QString& mascara);
// A date "dd/mm/yyyy" as a key that sorts like the dates ("yyyymmdd"); "00000000" when empty.
QString ChaveDataOrdenacao(const QString& data);
// The text after the last "/" (the listed entry's file name).
QString NomeArquivoEntradaUlmbrook(const QString& entrada);

// The lines of a file, read as ANSI (Windows-1252) text; a line break at the very end adds no
// line. False when the file cannot be read.
bool LeLinhasArquivoUlmbrook(const QString& caminho, QStringList& linhas);
// The number of ";" in the line.
int ContaSeparadoresUlmbrook(const QString& linha);
// The pieces before each of the first `quantos` separators, each trimmed; what follows the last
// one read is not taken. Pieces missing at the end are empty.
QStringList PedacosLinhaUlmbrook(const QString& linha, int quantos);
// The reference month "mm/yyyy" of a file: characters 4 to 10 of its first line.
QString MesReferenciaUlmbrook(const QString& primeiraLinha);
// The first day of the month "mm/yyyy"; invalid when the text is no month.
QDate PrimeiroDiaMesUlmbrook(const QString& mes);
// The refusal of a text longer than its column ("O campo "Produto" aceita no máximo 100
// caracteres."); empty when it fits.
QString VerificaTamanhoTextoUlmbrook(const QString& texto, int maximo, const QString& campo);
// An integer code of a piece; raises the conversion error ("'x' não é um valor inteiro válido").
int CodigoInteiroUlmbrook(const QString& pedaco);

// The acceptance pass, line by line from the first: the separators of the kind (`separadores`),
// then, for a path ending in "R", piece 4 must be the code of an integrator feed (efabRacao,
// flIntegradora 'S'), otherwise piece 2 an account of ecusUlmbrookConta. The first failing line
// refuses the file with its message (shown in silent runs too) and gives 0; an empty or
// unreadable file is refused as out of pattern. A file that passes gives its number of lines.
int ValidaArquivoUlmbrook(TvdConnection& conexao, const QString& caminho, int separadores);
