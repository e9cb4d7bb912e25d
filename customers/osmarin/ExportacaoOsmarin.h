#pragma once
// The monthly indicator line of the customer Osmarin: the breeder's name, the installation's
// serial, the month, the sow and boar stock at the month's end and seven performance indices
// of the month, as a header line and one data line separated by "," (a text file in
// Windows-1252) or as a spreadsheet of the same two rows. No window: the export window and the
// tests call ExportaOsmarin.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TvdConnection;

// The month and the year as typed (taken literally: "24" is the year 24).
struct TPeriodoOsmarin {
    QString ano;
    int mes = 1;
};
// The month before `hoje` (December of the year before in January), the year with four digits.
TPeriodoOsmarin PeriodoPadraoOsmarin(const QDate& hoje);

// The fixed first line.
QString CabecalhoOsmarin();
// The folder with exactly one trailing separator + part + DDMMYY of `hoje` + "." + extension.
QString NomeArquivoOsmarin(const QString& pasta, const QString& parte, const QString& extensao, const QDate& hoje);

enum class TTipoArquivoOsmarin { Txt, Xls };

struct TParametrosOsmarin {
    QString nomeCriador;  // as typed; a "," in it makes more fields, nothing is quoted
    TPeriodoOsmarin periodo;
    TTipoArquivoOsmarin tipo = TTipoArquivoOsmarin::Txt;
    QString pasta;
    QDate hoje;  // the day in the file's name
};

// The twelve values of the data line of the current farm. Throws EvdErro when the year is not
// a number, before anything is read.
QStringList ValoresOsmarin(TvdConnection& conexao, const TParametrosOsmarin& p, const std::function<void(int)>& passo = {});
// The run: position 1 the indices, 2 the sows, 3 the boars, 4 the file. The file of the day is
// replaced whole (a second export the same day writes over it). Returns the file written;
// throws EvdErro on a bad year, a database error or a file that cannot be written.
constexpr int kPassosOsmarin = 4;
QString ExportaOsmarin(TvdConnection& conexao, const TParametrosOsmarin& p, const std::function<void(int)>& passo = {});
