#pragma once
// What every report or graph window does to print, kept apart from the window: the farm's
// print settings, loading the template from the reports folder, the standard header and
// footer, black and white, the destination (screen or printer), the history cache and the
// performance row. The window supplies the destination and its callbacks.
#include "reportengine/Relatorio.h"
#include "reportengine/base/ConfigRelGraf.h"
#include "reportengine/base/HistoricoRelatorio.h"

#include <QDate>
#include <QDateTime>
#include <functional>
#include <optional>
#include <memory>

class TvdConnection;

// Lays a report out again for another device (printing from the preview).
using TGeradorDocumento = std::function<TDocumentoRelatorio(const QString& destino)>;

// Where a report goes; the windows implement it with the preview and the printer.
class IDestinoRelatorio {
public:
    virtual ~IDestinoRelatorio() = default;
    virtual void Visualiza(const TDocumentoRelatorio& doc, const TGeradorDocumento& regenera) = 0;
    virtual bool EnviaImpressora(const TDocumentoRelatorio& doc, int copias, bool rascunho) = 0;
    virtual bool ExisteImpressora() const = 0;
    // With no printer installed, "Imprimir" writes the report to a PDF file instead of refusing.
    virtual bool ImprimePdfSemImpressora() const { return false; }
};

// The folder of the template files (the shipped "reports" folder unless set otherwise).
QString PastaModelos();

// The handlers every report window offers its templates: "BandaHeaderEventoExcel" (the band
// only on the first page), "BandaSubEventoExcel" (only on the last page) and
// "printIfIsModuloGlobal" (the component only when all farms, farm "0", are shown).
void RegistraEventosPadrao(TRelatorio& relatorio);

// With translation on, every label of the template (sub-reports included) is translated
// with the id "<window>_<component>"; the first "&" of the result goes.
void TraduzRelatorio(TModeloRelatorio& m, const QString& nomeJanela);

extern const QString msgSelecaoSemInformacao;
extern const QString msgNaoExisteImpressora;

// Black unless the scheme colours on that destination (colour; black and white on paper only on "Screen").
QColor CorConformeDestino(TEsquemaCor esquema, const QString& destino, const QColor& cor);

class TRelatorioBase {
public:
    explicit TRelatorioBase(TvdConnection& conexao);
    virtual ~TRelatorioBase() = default;

    TvdConnection& Conexao() { return m_conexao; }
    void SetDestinoRelatorio(IDestinoRelatorio* d) { m_saida = d; }

    QString TituloRelatorio;
    QString Destino = QStringLiteral("Screen");  // "Screen" or "Printer"
    int Copias = 1;
    std::optional<bool> Paisagem;  // unset: the template's orientation
    int CodigoRelatorio = -1;
    int TipoDocumento = 0;  // the document kind the report history records (1: a data-collection worksheet)
    QString DescricaoFiltro;  // the filter text of the performance row
    TConfigRelGraf Config;
    TCacheReport CacheRelatorio;
    // What the window does after each print (the report lists keep it in the history).
    std::function<void()> AoFinalizar;
    // The frame a window puts on its report instead of the standard one (worksheets: no logo).
    std::function<void(TModeloRelatorio&)> AjustaRelatorio;
    // The window's own callbacks, bound into every report it prints (before AntesDeImprimir).
    std::function<void(TRelatorio&)> LigaEventos;

    void CarregaConfigRelGraf();
    static bool TemDados(const IConjuntoDados& dados) { return dados.NumLinhas() > 0; }
    // "De a até b", "A partir de a", "Até b" or empty.
    static QString MontaTextoPeriodo(const QDate& inicio, const QDate& fim);
    // The print buttons' entry: the log line and the start of the measured time.
    void IniciaImpressao(const QString& nomeJanela);
    // Refuses printing to the printer when none is installed (error, then silent abort).
    void ExecutaRelatorio();
    // Prints the template over the rows; false, after the information message, when there are none.
    // prepara binds the window's callbacks and other data sets before printing.
    bool ImprimeDataSet(std::shared_ptr<const IConjuntoDados> dados, const QString& arquivoModelo,
                        const std::function<void(TRelatorio&)>& prepara = {});
    // Prints the template over the given data set, also when it has no rows (the window
    // decided to print); with a blank name, the template of the last print again.
    void ImprimePipeline(const QString& arquivoModelo, std::shared_ptr<const IConjuntoDados> dados,
                         const std::function<void(TRelatorio&)>& prepara = {});
    // Prints an already prepared report (the window's own data sets).
    void ImprimeRelatorio(std::shared_ptr<TRelatorio> relatorio);
    // The template file of the last print ("" before the first).
    const QString& ModeloAtual() const { return m_modeloAtual; }

    bool PretoBrancoPara(const QString& destino) const;
    QColor CorConformeDestino(const QColor& cor) const;
    int PegaCodigoRelatorio() const { return CodigoRelatorio > 0 ? CodigoRelatorio : -1; }
    virtual int PegaTipoDocumento() const { return TipoDocumento; }
    void GravaHistorico(const QString& nome);
    void RegistraRelatorio(const QString& arquivoModelo);
    const QDateTime& Inicio() const { return m_inicio; }

protected:
    virtual void AntesDeImprimir(TRelatorio& relatorio);
    // After every print, also a failed one; runs AoFinalizar.
    virtual void FinalizaRelatorio() {
        if (AoFinalizar) AoFinalizar();
    }

private:
    TvdConnection& m_conexao;
    IDestinoRelatorio* m_saida = nullptr;
    QString m_nomeJanela;
    QDateTime m_inicio;
    QString m_modeloAtual;
};
