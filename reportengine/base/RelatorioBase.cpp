/*
 * Carries a print from the caller's rows to the preview or the printer. ImprimeDataSet turns away
 * empty data, ImprimePipeline reads the template and binds data and handlers, and ImprimeRelatorio
 * applies title, orientation and frame, lays out the pages, keeps them in CacheRelatorio and hands
 * them to m_saida. IniciaImpressao has to come first: it sets m_inicio for the performance row and
 * m_nomeJanela for the translation ids. Config, Destino and the callbacks are read during the
 * print, so they must be set before it. ExecutaRelatorio is a separate check that the print
 * methods here do not call themselves.
 */
#include "reportengine/base/RelatorioBase.h"

#include "reportengine/base/LayoutPadrao.h"
#include "reportengine/base/LogPerformance.h"
#include "core/util/Pastas.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Traduz.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"

#include <QFileInfo>

const QString msgSelecaoSemInformacao = QStringLiteral("Não foram encontradas informações para os parâmetros informados.");
const QString msgNaoExisteImpressora = QStringLiteral("Não existe uma impressora instalada em seu sistema.");

// Pastas::Compartilhada() is joined to "reports" without a separator, so it has to end in one. The
// result ends in "/" in every case because ImprimePipeline appends the file name directly.
QString PastaModelos() {
    QString p = vdAplicacao.GetCaminhoRelatorios();
    // The product's folder name ("Rels") names no shipped folder: the templates ship in "reports".
    if (p == Pastas::Compartilhada() || !QFileInfo(p).isDir()) p = Pastas::Compartilhada() + QStringLiteral("reports");
    if (!p.endsWith('/')) p += '/';
    return p;
}

// Palette 0 fills both colour lists as the default for a window that does not call
// CarregaConfigRelGraf; that call replaces the whole Config.
TRelatorioBase::TRelatorioBase(TvdConnection& conexao) : m_conexao(conexao) {
    Config.coresPersonalizadas = PaletaCores(0);
    Config.coresSerie = PaletaCores(0);
}

// The leading :: is needed: inside the class the member's name hides the free function that does
// the reading.
void TRelatorioBase::CarregaConfigRelGraf() { Config = ::CarregaConfigRelGraf(m_conexao, vdAplicacao.GetEmpresa().toInt()); }

QString TRelatorioBase::MontaTextoPeriodo(const QDate& inicio, const QDate& fim) {
    const QString f = QStringLiteral("dd/MM/yyyy");
    const bool temInicio = inicio.isValid(), temFim = fim.isValid();
    if (temInicio && temFim) return QStringLiteral("De ") + inicio.toString(f) + QStringLiteral(" até ") + fim.toString(f);
    if (temInicio) return QStringLiteral("A partir de ") + inicio.toString(f);
    if (temFim) return QStringLiteral("Até ") + fim.toString(f);
    return {};
}

void TRelatorioBase::IniciaImpressao(const QString& nomeJanela) {
    m_nomeJanela = nomeJanela;
    GravaLogUsuario(QStringLiteral("--*** ") + nomeJanela + QStringLiteral(" - ImprimeRelatorio ***"));
    IniciaOperacaoSQL();
    // Taken last, so that the log line and IniciaOperacaoSQL stay out of the measured time.
    m_inicio = QDateTime::currentDateTime();
}

void TRelatorioBase::ExecutaRelatorio() {
    if (Destino == QLatin1String("Printer") && m_saida && !m_saida->ExisteImpressora() && !m_saida->ImprimePdfSemImpressora()) {
        MensagemErro(msgNaoExisteImpressora);
        throw EAbortSilencioso();
    }
}

// The generator in ImprimeRelatorio applies this same rule to its own copy of the settings; change
// both together.
bool TRelatorioBase::PretoBrancoPara(const QString& destino) const {
    return Config.esquemaCor == TEsquemaCor::ecPretoBranco ||
           (Config.esquemaCor == TEsquemaCor::ecPBnaImpressao && destino != QLatin1String("Screen"));
}

// With ecPBnaImpressao, red stays red on "Screen" and turns black on "Printer". Any destination
// text other than "Screen" counts as paper.
QColor CorConformeDestino(TEsquemaCor esquema, const QString& destino, const QColor& cor) {
    if (destino == QLatin1String("Screen")) return esquema == TEsquemaCor::ecPretoBranco ? QColor(Qt::black) : cor;
    return esquema == TEsquemaCor::ecColorido ? cor : QColor(Qt::black);
}

QColor TRelatorioBase::CorConformeDestino(const QColor& cor) const { return ::CorConformeDestino(Config.esquemaCor, Destino, cor); }

void TRelatorioBase::RegistraRelatorio(const QString& arquivoModelo) {
    TLogPerformanceInfo info;
    info.cdRelatorio = PegaCodigoRelatorio();
    info.nmRelatorio = TituloRelatorio;
    info.nmArquivoRTM = arquivoModelo;
    info.deFiltro = DescricaoFiltro;
    TLogPerformanceBanco(m_conexao).Grava(info, m_inicio);
    // One code serves one row: without the reset, the next print would be recorded under this code
    // if its window set none.
    CodigoRelatorio = -1;
    GravaLogUsuario(QStringLiteral("--*** Nome do relatório - ") + arquivoModelo + QStringLiteral(" ***"));
    GravaTemposSQL();
}

void TRelatorioBase::AntesDeImprimir(TRelatorio& relatorio) {
    if (AjustaRelatorio) AjustaRelatorio(relatorio.Modelo());
    else FormataRelatorioPadrao(relatorio.Modelo());
    // Comes after the frame, so that labels the frame puts in are translated as well.
    if (vdAplicacao.GetMultiLanguage()) TraduzRelatorio(relatorio.Modelo(), m_nomeJanela);
}

void RegistraEventosPadrao(TRelatorio& relatorio) {
    relatorio.RegistraEventoBanda(QStringLiteral("BandaHeaderEventoExcel"), [](TBandaImpressa& b) { b.visivel = b.contexto.Pagina() == 1; });
    relatorio.RegistraEventoBanda(QStringLiteral("BandaSubEventoExcel"), [](TBandaImpressa& b) {
        // The first pass does not know the last page yet; the second decides.
        b.visivel = b.contexto.TotalPaginas() == 0 || b.contexto.Pagina() == b.contexto.TotalPaginas();
    });
    relatorio.RegistraEvento(QStringLiteral("printIfIsModuloGlobal"),
                             [](TComponenteImpresso& c) { c.visivel = vdAplicacao.GetEmpresa() == QLatin1String("0"); });
}

void TraduzRelatorio(TModeloRelatorio& m, const QString& nomeJanela) {
    if (!vdAplicacao.OnTraduzTexto) return;
    for (TBandaModelo* b : m.Bandas())
        for (TComponenteModelo& c : b->componentes) {
            if (c.tipo != TTipoComponente::Rotulo || c.texto.isEmpty()) continue;
            QString traduzido = Traduz(c.texto, nomeJanela + QLatin1Char('_') + c.nome);
            // Only the first "&" goes, so "&Peso" becomes "Peso" and "Peso && idade" becomes "Peso
            // & idade".
            const int e = traduzido.indexOf(QLatin1Char('&'));
            if (e >= 0) traduzido.remove(e, 1);
            c.texto = traduzido;
        }
}

void TRelatorioBase::GravaHistorico(const QString& nome) {
    THistoricoRelatorio::SalvaRelatorio(m_conexao, CacheRelatorio, nome, PegaTipoDocumento());
}

bool TRelatorioBase::ImprimeDataSet(std::shared_ptr<const IConjuntoDados> dados, const QString& arquivoModelo,
                                    const std::function<void(TRelatorio&)>& prepara) {
    // Returns before ImprimePipeline, so an empty selection writes no performance row and does not
    // run FinalizaRelatorio.
    if (!dados || !TemDados(*dados)) {
        MensagemInformacao(msgSelecaoSemInformacao);
        return false;
    }
    ImprimePipeline(arquivoModelo, std::move(dados), prepara);
    return true;
}

void TRelatorioBase::ImprimePipeline(const QString& arquivoModelo, std::shared_ptr<const IConjuntoDados> dados,
                                     const std::function<void(TRelatorio&)>& prepara) {
    const QString arquivo = arquivoModelo.trimmed().isEmpty() ? m_modeloAtual : arquivoModelo.trimmed();
    if (arquivo.isEmpty()) throw EvdErro(QStringLiteral("Nenhum modelo de relatório foi carregado."));
    if (!dados) throw EvdErro(QStringLiteral("O relatório não recebeu os dados a imprimir."));
    RegistraRelatorio(arquivo);
    auto relatorio = std::make_shared<TRelatorio>(TModeloRelatorio::LeArquivo(PastaModelos() + arquivo));
    // Set only after the template was read: an exception there keeps the previous name for a
    // reprint. Up to ImprimeRelatorio, an exception also leaves without running FinalizaRelatorio.
    m_modeloAtual = arquivo;
    relatorio->DefineDados(relatorio->Modelo().dados, std::move(dados));
    RegistraEventosPadrao(*relatorio);
    if (prepara) prepara(*relatorio);
    ImprimeRelatorio(relatorio);
}

void TRelatorioBase::ImprimeRelatorio(std::shared_ptr<TRelatorio> relatorio) {
    // FinalizaRelatorio runs after every print, also a failed one; a failure of its own (the
    // history cannot be kept) is logged and does not undo a print that went out.
    // A report opened from a link of this one's preview prints through the same cache and
    // empties it when it is kept: this print's pages go back in before its own finish.
    std::optional<TCacheReport> desteRelatorio;
    auto finaliza = [this, &desteRelatorio] {
        try {
            // Still empty when the layout failed; CacheRelatorio is then left as it is.
            if (desteRelatorio) CacheRelatorio = *desteRelatorio;
            FinalizaRelatorio();
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("--*** Relatório não guardado no histórico: ") + MensagemDaExcecao(e) + QStringLiteral(" ***"));
        }
    };
    try {
        if (!TituloRelatorio.isEmpty()) relatorio->SetTitulo(TituloRelatorio);
        if (Paisagem) relatorio->Modelo().paisagem = *Paisagem;
        if (LigaEventos) LigaEventos(*relatorio);
        AntesDeImprimir(*relatorio);
        const TConfigRelGraf config = Config;
        // Holds the report by shared pointer and the settings by value, and does not capture this.
        // The preview can lay the pages out again later, and the scheme stays that of this print
        // even if Config has changed since.
        const TGeradorDocumento gera = [relatorio, config](const QString& destino) {
            TOpcoesGeracao op;
            op.destino = destino;
            op.pretoBranco = config.esquemaCor == TEsquemaCor::ecPretoBranco ||
                             (config.esquemaCor == TEsquemaCor::ecPBnaImpressao && destino != QLatin1String("Screen"));
            return relatorio->Gera(op);
        };
        const TDocumentoRelatorio doc = gera(Destino);
        CacheRelatorio.Guarda(doc);
        desteRelatorio = CacheRelatorio;
        if (m_saida) {
            if (Destino == QLatin1String("Printer")) m_saida->EnviaImpressora(doc, Copias, Config.imprimeRascunho);
            else m_saida->Visualiza(doc, gera);
        }
    } catch (...) {
        // finaliza swallows its own std::exception, so the error that reaches the caller is the
        // one from the print.
        finaliza();
        throw;
    }
    finaliza();
}
