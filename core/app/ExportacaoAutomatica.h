#pragma once
// The automatic export of every farm to the central service after login: whether it is
// due, what runs, and the run over the farms with its clean-up. The exporters themselves
// come from the central export; here they are an interface.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TvdConnection;

// Sistema.ini [Backup] ExecutaManutencaoInterno, "N" when absent (and then written).
QString LeModoExportacaoAutomatica();

enum class TAcaoExportacao {
    Nenhuma,
    ExportaCentral,  // every farm, sent at once
    ExportaManual,   // no internet: the export window, for the user to export by hand
};
// "I" or "S" switch it on; then only when an export is due.
TAcaoExportacao DecideExportacaoAutomatica(const QString& modo, bool exportacaoPendente, bool internet);

// The reference month of an export made `hoje`: the month before (January gives December
// of the year before). Month and year as the export record keeps them.
struct TMesReferencia {
    int mes = 0;
    int ano = 0;
};
TMesReferencia MesReferenciaExportacao(const QDate& hoje);

struct TGranjaExportacao {
    QString cdEmpresa;
    QString nmEmpresa;
    QString flSPS;
    QString flInicioSemana;
};
// The farms with their rows (farm 0, all farms, excluded).
QList<TGranjaExportacao> ListaGranjasExportacao(TvdConnection& conexao);

// One farm's export, given by the central export.
class IExportadorCentral {
public:
    virtual ~IExportadorCentral() = default;
    // Exports the farm; false when nothing was exported.
    virtual bool Exporta(const TGranjaExportacao& granja) = 0;
    // Sends what was exported; raises on failure.
    virtual void Envia(const TGranjaExportacao& granja) = 0;
    // The older format stops at the first farm that fails; the newer one goes on.
    virtual bool FalhaInterrompe() const = 0;
};

// The run over every farm. The window gives what it owns: its timers, the current farm,
// the progress; errors reach the caller after the clean-up.
struct TPassosExportacao {
    std::function<void(bool ligados)> timers;
    std::function<void(const TGranjaExportacao& granja)> defineEmpresa;
    std::function<void(int posicao, int maximo, const QString& titulo)> progresso;
};
class TExportacaoCentral {
public:
    TExportacaoCentral(TvdConnection& conexao, IExportadorCentral& exportador, TPassosExportacao passos);
    // Exports every farm; the farm current before (`atual`) is current again afterwards.
    void Executa(const TGranjaExportacao& atual, const QDate& hoje);
    QStringList Exportadas() const { return m_exportadas; }

private:
    TvdConnection& m_conexao;
    IExportadorCentral& m_exportador;
    TPassosExportacao m_passos;
    QStringList m_exportadas;
};

// The record of one farm's export for the reference month: the export type (blank: none), and
// `ficticio` for a month recorded without an export (the user declined it).
void InsereExportacao(TvdConnection& conexao, const QString& cdEmpresa, const TMesReferencia& mes, const QDate& hoje,
                      const QString& tipo = {}, bool ficticio = false);

// What the main window knows that decides whether an export is due after login.
struct TEntradaExportacaoPendente {
    QDate hoje;
    bool internet = false;
    bool sistemasIntegracao = false;  // an integration system is available
    QString nomesSistemas;            // their names, CR LF between them
    QString cdEmpresa;                // the current farm
    QString flSPS;                    // its production system letter
};

// ---- the manual central export (Utilities menu) ---------------------------------------------

// The serial the export carries: emrConfig's nuSerie when it holds one, else the installation's,
// which is then stored there. One transaction; any error rolls back and the installation's serial is used.
QString SerieExportacao(TvdConnection& conexao, const QString& serieInstalacao);

// What the menu entry does by the integrator's name: its own export form for BRISCA, else the export program.
enum class TModoExportacaoManual { FormularioCliente, ProgramaExportador };
TModoExportacaoManual ModoExportacaoManual(const QString& nmIntegradora);

// The export program's arguments: farm, serial, the plural gilt term, user and system.
QStringList ParametrosExportador(const QString& cdEmpresa, const QString& serie, const QString& termoMarras,
                                 const QString& cdUsuario, const QString& cdSistema);
// The configured program as a file of the data folder; empty when it is not there (or names a path).
QString CaminhoExportador(const QString& nmExportador);
