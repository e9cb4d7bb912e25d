/*
 * Exports and sends farms without a window, using one synchronisation exporter for the whole run.
 * The installation, the release and the system are read once, then this exporter is handed to the
 * general runner together with the progress steps. Exporta fills the shared exporter from the
 * farm's row and leaves the generated file names in it. Envia takes the paths from there, so it
 * must follow the Exporta of the same farm, before another farm's export replaces them.
 */
#include "central/ExportacaoAutomaticaSync.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

#include <QFileInfo>

// Only the connection is held by reference and must outlive this object; the installation, the
// release and the day are copies.
TExportadorCentralSync::TExportadorCentralSync(TvdConnection& conexao, const Parlavo::TInstalacao& instalacao, const QString& release,
                                               int sistema, const QDate& hoje)
    : m_conexao(conexao), m_instalacao(instalacao), m_release(release), m_sistema(sistema), m_hoje(hoje) {}

void PreparaExportadorSync(TExportadorSync& e, const TGranjaExportacao& g, const QString& tipo, const QString& serie, const QString& release,
                           int sistema) {
    e.SetTipoExportacao(tipo);
    e.SetNumeroSerie(serie);
    e.SetCodigoGranja(g.cdEmpresa);
    e.SetNomeGranja(g.nmEmpresa);
    e.SetFlSPS(g.flSPS);
    e.SetInicioSemana(g.flInicioSemana);
    e.SetNumeroRelease(release);
    e.SetCodigoSistema(sistema);
    e.SetCodigoProduto(sistema);
}

bool TExportadorCentralSync::Exporta(const TGranjaExportacao& g) {
    PreparaExportadorSync(m_exportador, g, QStringLiteral("D"), m_instalacao.serie, m_release, m_sistema);
    m_exportador.SetPasta(PastaTrabalhoExportacao());
    try {
        m_exportador.GeraNomesArquivos();
        const QDate inicio = m_exportador.CalculaDataInicial(m_hoje);
        return m_exportador.Exporta(m_conexao, m_instalacao.serie, {}, inicio, g.cdEmpresa);
    } catch (const EAbortSilencioso&) {
        // This handler has to stand before the general one: a silent abort must end the run, not
        // be logged as one farm's failure.
        throw;
    } catch (const std::exception& e) {
        // one farm's failure does not keep the others' data from going
        GravaLogSQL(QStringLiteral("Exportação automática da granja %1: %2").arg(g.cdEmpresa, MensagemDaExcecao(e)));
        return false;
    }
}

void TExportadorCentralSync::Envia(const TGranjaExportacao& g) {
    const QString xml = m_exportador.CaminhoArquivoXML();
    // Each file is sent only if it is on disk, so an export that wrote just one of the two still
    // sends that one.
    if (QFileInfo::exists(xml))
        Parlavo::EnviaSincronizacao(&m_conexao, g.cdEmpresa, m_instalacao, xml, QFileInfo(xml).fileName(), true);
    const QString registros = m_exportador.CaminhoArquivoRegistros();
    if (QFileInfo::exists(registros))
        Parlavo::EnviaExportacao(&m_conexao, g.cdEmpresa, m_instalacao, registros, QFileInfo(registros).fileName(), true);
}

QStringList ExportaAutomaticamenteSync(TvdConnection& conexao, const TPassosExportacao& passos, const TGranjaExportacao& atual,
                                       const QDate& hoje) {
    QString release;
    {
        // The inner block ends the query before the run starts using the same connection.
        TvdQuery q(&conexao);
        release = mrSQLFirebird.RetornaNumeroRelease(q);
    }
    TExportadorCentralSync exportador(conexao, Parlavo::InstalacaoDoBanco(&conexao), release, vdAplicacao.GetSistema().toInt(), hoje);
    TExportacaoCentral execucao(conexao, exportador, passos);
    execucao.Executa(atual, hoje);
    return execucao.Exportadas();
}
