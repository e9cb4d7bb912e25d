/*
 * Exports the farms of the championship one after another, in two passes over the farms that take
 * part. The first pass only gathers the names of farms with inconsistencies, so that one question
 * covers them all before any file is written. The second writes, checks, records, zips and then
 * sends or moves each farm's file. The callbacks are optional and each is tested before it is
 * called. The second class does the export for a single farm, without zipping, and remembers the
 * path between its export and its sending.
 */
#include "central/ExportacaoCampeonato.h"

#include "central/ExportacaoVandorel.h"
#include "central/Exportador.h"
#include "central/ExportadorSync.h"
#include "core/app/ComunicacaoParlavo.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

QString TextoInconsistencias(const QStringList& nomes) {
    if (nomes.size() == 1)
        return SubstituiParametros(
            Traduz(QString::fromUtf8("A granja \"%p\" apresenta inconsistências nos seus dados.\rEssas inconsistências podem "
                                     "interferir nos índices de produtividade avaliados.\r\rO que você deseja fazer? "),
                   QStringLiteral("uvdConst_msg_aInconsistenciasRanking")),
            {nomes.first()});
    // Two farms A and B give "* A", CR LF, "* B", CR LF. The text around "%p" adds another CR LF,
    // so a blank line separates the list from what follows.
    QString lista;
    for (const QString& n : nomes) lista += QStringLiteral("* ") + n + QStringLiteral("\r\n");
    return SubstituiParametros(
        Traduz(QString::fromUtf8("As seguintes granjas apresentam inconsistências nos seus dados:\r\n%p\r\nEssas inconsistências "
                                 "podem interferir nos índices de produtividade avaliados.\r\rO que você deseja fazer? "),
               QStringLiteral("uvdConst_msg_aInconsistenciasRankingGranjas")),
        {lista});
}

TExportacaoCampeonato::TExportacaoCampeonato(TvdConnection& conexao, TPassosCampeonato passos)
    : m_conexao(conexao), m_passos(std::move(passos)) {}

bool TExportacaoCampeonato::Executa(const TOpcoesCampeonato& o, const TGranjaExportacao& atual) {
    // The results of an earlier run are cleared first, so that the accessors speak only of this
    // one even when it stops early.
    m_arquivos.clear();
    m_inconsistencias = false;
    // The destructor makes the earlier farm current again on each way out: the early returns, the
    // normal end and an exception from a step, the export or the sending. It holds references,
    // which are valid because both objects outlive the call.
    struct Restaura {
        TPassosCampeonato& p;
        const TGranjaExportacao& atual;
        ~Restaura() {
            if (p.defineEmpresa) p.defineEmpresa(atual);
        }
    } restaura{m_passos, atual};
    const auto passo = [this] {
        if (m_passos.passo) m_passos.passo();
    };
    // Used before the checks and again before the export; either time an empty list shows the
    // warning and makes Executa return false.
    const auto participantes = [this] {
        const QList<TGranjaExportacao> g = GranjasParticipantesRanking(m_conexao);
        if (g.isEmpty()) MensagemAtencao(Traduz(QString::fromUtf8("É necessário selecionar ao menos uma granja.")));
        return g;
    };

    // The inconsistencies of every farm first, one question for all.
    if (m_passos.titulo) m_passos.titulo(Traduz(QStringLiteral("AGUARDE")));
    QList<TGranjaExportacao> granjas = participantes();
    if (granjas.isEmpty()) return false;
    QStringList inconsistentes;
    for (const TGranjaExportacao& g : granjas) {
        passo();
        if (m_passos.defineEmpresa) m_passos.defineEmpresa(g);
        if (m_passos.inconsistente && m_passos.inconsistente(g)) inconsistentes << g.nmEmpresa;
    }
    // Without a callback to ask, the inconsistencies do not stop the export. The flag set here
    // lets the caller tell the user's refusal from having no farm, since both return false.
    if (!inconsistentes.isEmpty() && m_passos.enviaAssimMesmo && !m_passos.enviaAssimMesmo(TextoInconsistencias(inconsistentes))) {
        m_inconsistencias = true;
        return false;
    }

    // The farms are read again after the question, so the export follows the table as it is now
    // and not as it was when the checks began.
    granjas = participantes();
    if (granjas.isEmpty()) return false;
    const TMesReferencia mes = MesReferenciaExportacao(o.hoje);
    TExportador exportador;
    for (const TGranjaExportacao& g : granjas) {
        if (m_passos.defineEmpresa) m_passos.defineEmpresa(g);
        exportador.SetTipoExportacao(o.tipo);
        exportador.SetNumeroSerie(o.serie);
        exportador.SetNumeroRelease(o.release);
        exportador.SetNomeGranja(g.nmEmpresa);
        exportador.SetFlSPS(g.flSPS);
        exportador.SetInicioSemana(g.flInicioSemana);
        if (m_passos.titulo) m_passos.titulo(Traduz(QStringLiteral("Exportando")) + QStringLiteral(": ") + g.nmEmpresa);
        passo();
        const QString nome = TExportador::GeraNomeArquivo(o.serie, false, g.cdEmpresa, o.pastaTrabalho);
        exportador.SetNomeArquivo(nome);
        const QString caminho = QDir(o.pastaTrabalho).filePath(nome);
        exportador.AbreArquivo(caminho);
        // Needs the mode set above and must come before Exporta: besides returning the first day,
        // it fills the year, month and period of the header that Exporta writes.
        const QDate inicio = exportador.CalculaDataInicial(o.hoje);
        // The exporter reports 36 steps, one for the header and 35 for tables. With the step just
        // above and the one in the check loop, that makes the 38 per farm that PassosCampeonato
        // counts.
        exportador.Exporta(m_conexao, o.serie, [&passo](int, int) { passo(); }, inicio, g.cdEmpresa);
        // Recorded only once the file is there: a month recorded without its file would never be asked again.
        if (!QFileInfo::exists(caminho))
            throw EvdErro(Traduz(QString::fromUtf8("Ocorreu um problema na criação do arquivo de exportação.")));
        InsereExportacao(m_conexao, g.cdEmpresa, mes, o.hoje, o.tipo);
        const QString zip = CompactaArquivoRegistros(o.pastaTrabalho, nome);
        // A sending that returns false ends the whole run silently, and the farms after this one
        // are not exported. The archive is listed only once it was sent or moved, and a moved one
        // is listed under its new path.
        if (o.internet) {
            if (!Parlavo::EnviaExportacao(&m_conexao, g.cdEmpresa, Parlavo::InstalacaoDoBanco(&m_conexao), zip,
                                          QFileInfo(zip).fileName(), true))
                throw EAbortSilencioso();
            m_arquivos << zip;
        } else {
            MoveArquivoParaPasta(zip, o.destino);
            m_arquivos << QDir(o.destino).filePath(QFileInfo(zip).fileName());
        }
    }
    return true;
}

TExportadorCentralAutomatico::TExportadorCentralAutomatico(TvdConnection& conexao, QString pasta, QDate hoje)
    : m_conexao(conexao), m_pasta(pasta.isEmpty() ? PastaTrabalhoExportacao() : std::move(pasta)), m_hoje(hoje) {
    m_serie = Parlavo::InstalacaoDoBanco(&conexao).serie;
    TvdQuery q(&conexao);
    // A database error here leaves the release empty and the export goes on without it; other
    // exceptions still leave the constructor.
    try {
        m_release = mrSQLFirebird.RetornaNumeroRelease(q);
    } catch (const EvdErroBanco&) {
    }
}

bool TExportadorCentralAutomatico::Exporta(const TGranjaExportacao& g) {
    // A new exporter for each farm, so nothing of the header or the open file carries over from
    // the one before.
    TExportador e;
    e.SetTipoExportacao(QStringLiteral("3"));
    e.SetNumeroSerie(m_serie);
    e.SetNumeroRelease(m_release);
    e.SetNomeGranja(g.nmEmpresa);
    e.SetFlSPS(g.flSPS);
    e.SetInicioSemana(g.flInicioSemana);
    QDir().mkpath(m_pasta);
    // Kept in the object because Envia sends whatever path the last Exporta left here.
    m_caminho = QDir(m_pasta).filePath(TExportador::GeraNomeArquivo(m_serie, false, g.cdEmpresa, m_pasta));
    e.AbreArquivo(m_caminho);
    const QDate inicio = e.CalculaDataInicial(m_hoje);
    e.Exporta(m_conexao, m_serie, {}, inicio, g.cdEmpresa);
    // Checked before the month is recorded (the caller records it when this returns).
    if (!QFileInfo::exists(m_caminho))
        throw EvdErro(Traduz(QString::fromUtf8("Ocorreu um problema na criação do arquivo de exportação.")));
    return true;
}

void TExportadorCentralAutomatico::Envia(const TGranjaExportacao& g) {
    Parlavo::EnviaExportacao(&m_conexao, g.cdEmpresa, Parlavo::InstalacaoDoBanco(&m_conexao), m_caminho, QFileInfo(m_caminho).fileName(),
                             true);
}
