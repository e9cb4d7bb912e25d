#pragma once
// The record file of the central export (".vdr"): one record per line, 60 fields joined by "^",
// a header record first and the trailer "99^^<lines>" last; Windows-1252 text, lines ended by
// CR LF. Both central exporters build their lines here, so the maker's reader sees one format.
#include <QFile>
#include <QString>
#include <array>

namespace RegistroCentral {

constexpr int kCampos = 60;
constexpr QChar kSeparador = QLatin1Char('^');

// How a field is written: 1 to 22 plain, 23 to 27 number, 28 to 33 date, 34 to 60 text.
enum class TTipoCampo { Simples, Numero, Data, Texto };
TTipoCampo TipoCampo(int campo);

// "%.5f" of the value read with "." as its decimal point; empty stays empty. A value that is
// no number raises EvdErro (it ends the farm's export).
QString RenderizaNumero(const QString& valor);
// "ddmmyyyy hhnn00" of an ISO date ("yyyy-mm-dd", optionally "Thh:nn:ss"), as stored (no time
// zone). Empty stays empty; anything else raises EvdErro.
QString RenderizaData(const QString& valor);
// "^" -> "&#94;", '"' -> "&#34;", then blanks and control characters trimmed from both ends,
// then every CR and TAB left inside removed. Nothing else changes.
QString RenderizaTexto(const QString& valor);
QString RenderizaCampo(int campo, const QString& valor);

// One record: the table code, field 2 and the values of fields 3 to 60 as the row gives them.
struct TRegistro {
    QString codigo;
    QString primeiro;
    std::array<QString, kCampos - 2> valores;

    void Limpa();
    QString& Campo(int campo);  // 3..60
    const QString& Campo(int campo) const;
    // The 60 fields rendered by kind and joined by "^".
    QString Linha() const;
};

// What the header record carries (field 54, seven parts joined by "#").
struct TCabecalho {
    QString marca = QStringLiteral("VANDOREL");  // "CENTRAL" from the older exporter
    int ano = 0;
    int mes = 0;
    QString serie;
    QString cdEmpresa;
    QString nmEmpresa;
    QString release;
    QString flSPS;
    QString periodo;  // "DD/MM/YYYY", "TUDO" or "DIFF"
    QString flInicioSemana;
};
QString LinhaCabecalho(const TCabecalho& cabecalho);
// "99^^" and the file's line count, the trailer included.
QString LinhaRodape(int linhas);

// The record file being written. Lines are counted as a line reader of the file would count
// them (a line feed kept inside a text starts a line of its own), so the trailer's count is
// the file's. Created readable by its owner only.
class TArquivoRegistros {
public:
    // Creates (or empties) the file; raises EvdErro with the system's message when it cannot.
    void Cria(const QString& caminho);
    void EscreveLinha(const QString& linha);
    // The trailer, then the file is closed.
    void EscreveRodape();
    void Fecha();
    bool Aberto() const { return m_arquivo.isOpen(); }
    int Linhas() const { return m_linhas; }

private:
    QFile m_arquivo;
    int m_linhas = 0;
};

}  // namespace RegistroCentral
