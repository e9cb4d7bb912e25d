/*
 * Decides whether the automatic export runs and carries it out farm by farm, along with the
 * helpers of the manual export. The mode from Sistema.ini goes into DecideExportacaoAutomatica,
 * and its answer picks the central run, the manual window or nothing. TExportacaoCentral::Executa
 * then takes the farms from ListaGranjasExportacao, exports each one, records it through
 * InsereExportacao and sends it. The window takes part only through the callbacks in
 * TPassosExportacao, each of which may be empty.
 */
#include "core/app/ExportacaoAutomatica.h"

#include "core/util/Pastas.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"

#include <QFileInfo>
#include <QSqlQuery>

QString LeModoExportacaoAutomatica() {
    TIniFile& ini = IniSistema();
    const QString secao = QStringLiteral("Backup"), chave = QStringLiteral("ExecutaManutencaoInterno");
    if (!ini.ValueExists(secao, chave)) {
        // The default is written as well as returned, so the key is in the file from the first
        // read on.
        GravaIniSistema(secao, chave, QStringLiteral("N"));
        return QStringLiteral("N");
    }
    return ini.ReadString(secao, chave).trimmed();
}

TAcaoExportacao DecideExportacaoAutomatica(const QString& modo, bool exportacaoPendente, bool internet) {
    // Blanks and case do not count: " s " is read as "S".
    const QString m = modo.trimmed().toUpper();
    if ((m != QLatin1String("I") && m != QLatin1String("S")) || !exportacaoPendente) return TAcaoExportacao::Nenhuma;
    return internet ? TAcaoExportacao::ExportaCentral : TAcaoExportacao::ExportaManual;
}

TMesReferencia MesReferenciaExportacao(const QDate& hoje) {
    // addMonths moves a missing day back to the month's last one, so 31 March still gives
    // February.
    const QDate anterior = hoje.addMonths(-1);
    return {anterior.month(), anterior.year()};
}

QList<TGranjaExportacao> ListaGranjasExportacao(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral(
        "SELECT cdEmpresa, nmEmpresa, flSPS, flInicioSemana FROM emrEmpresa WHERE cdEmpresa > 0 ORDER BY cdEmpresa"));
    QList<TGranjaExportacao> r;
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                  q.value(3).toString().trimmed()});
    return r;
}

void InsereExportacao(TvdConnection& conexao, const QString& cdEmpresa, const TMesReferencia& mes, const QDate& hoje,
                      const QString& tipo, bool ficticio) {
    bool ok = false;
    const int cd = cdEmpresa.toInt(&ok);
    // A code that is not a number raises here, before any SQL is built; only the converted integer
    // goes into the statement.
    if (!ok) throw EvdErro(QStringLiteral("Granja inválida para a exportação: ") + cdEmpresa);
    const QString t = tipo.trimmed();
    conexao.ExecutaComando(
        QStringLiteral("INSERT INTO emrExportacao (cdExportacao, cdEmpresa, dtExportacao, MesReferencia, AnoReferencia, "
                       "flTipoExportacao, flFicticio) VALUES (GEN_ID(SEQ_EMREXPORTACAO, 1), %1, '%2', %3, %4, %5, %6)")
            .arg(cd)
            .arg(hoje.toString(Qt::ISODate), TextoSQL(QString::number(mes.mes)), TextoSQL(QString::number(mes.ano)),
                 t.isEmpty() ? QStringLiteral("NULL") : TextoSQL(t), ficticio ? QStringLiteral("'S'") : QStringLiteral("'N'")));
}

TExportacaoCentral::TExportacaoCentral(TvdConnection& conexao, IExportadorCentral& exportador, TPassosExportacao passos)
    : m_conexao(conexao), m_exportador(exportador), m_passos(std::move(passos)) {}

void TExportacaoCentral::Executa(const TGranjaExportacao& atual, const QDate& hoje) {
    m_exportadas.clear();
    if (m_passos.timers) m_passos.timers(false);
    // Whatever happens, the window gets its farm and its timers back.
    struct Restaura {
        TPassosExportacao& p;
        const TGranjaExportacao& atual;
        ~Restaura() {
            if (p.defineEmpresa) p.defineEmpresa(atual);
            if (p.timers) p.timers(true);
        }
    } restaura{m_passos, atual};
    // Read after the guard above exists, so an error in this query also restores the farm and the
    // timers.
    const QList<TGranjaExportacao> granjas = ListaGranjasExportacao(m_conexao);
    // Three farms give a maximum of 115 and positions 38, 76 and 114: the bar stays one short of
    // full through the last farm.
    const int maximo = int(granjas.size()) * 38 + 1;
    int posicao = 0;
    if (m_passos.progresso) m_passos.progresso(posicao, maximo, QString());
    const TMesReferencia mes = MesReferenciaExportacao(hoje);
    for (const TGranjaExportacao& g : granjas) {
        if (m_passos.defineEmpresa) m_passos.defineEmpresa(g);
        posicao += 38;
        if (m_passos.progresso) m_passos.progresso(posicao, maximo, QStringLiteral("Exportando: ") + g.nmEmpresa);
        const bool exportou = m_exportador.Exporta(g);
        // With an exporter that stops, the first failure ends the run and m_exportadas keeps the
        // farms done before it; otherwise the farm is passed over with no record and no sending.
        if (!exportou && m_exportador.FalhaInterrompe())
            throw EvdErro(QStringLiteral("Falha na exportação, favor tentar novamente!"));
        if (!exportou) continue;
        InsereExportacao(m_conexao, g.cdEmpresa, mes, hoje);
        // A farm enters m_exportadas only after its record was inserted and its sending raised
        // nothing.
        m_exportador.Envia(g);
        m_exportadas << g.cdEmpresa;
    }
}

QString SerieExportacao(TvdConnection& conexao, const QString& serieInstalacao) {
    const QString info = QStringLiteral("Exportação Menu");
    try {
        TEscopoTransacao transacao(conexao, info);
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT FIRST 1 nuSerie FROM emrConfig"));
        const QString guardada = q.next() ? q.value(0).toString().trimmed() : QString();
        QString serie = serieInstalacao;
        // With no row in emrConfig the stored serial is empty and the UPDATE changes nothing; the
        // installation's serial is returned all the same.
        if (!guardada.isEmpty()) serie = guardada;
        else conexao.ExecutaComando(QStringLiteral("UPDATE emrConfig SET nuSerie = ") + TextoSQL(serieInstalacao));
        transacao.Commit();
        return serie;
    } catch (const std::exception&) {
        return serieInstalacao;
    }
}

TModoExportacaoManual ModoExportacaoManual(const QString& nmIntegradora) {
    // The name is searched for anywhere in the text, whatever its case; an empty integrator gives
    // the export program.
    return nmIntegradora.toUpper().contains(QLatin1String("BRISCA")) ? TModoExportacaoManual::FormularioCliente
                                                                     : TModoExportacaoManual::ProgramaExportador;
}

QStringList ParametrosExportador(const QString& cdEmpresa, const QString& serie, const QString& termoMarras,
                                 const QString& cdUsuario, const QString& cdSistema) {
    return {cdEmpresa, serie, termoMarras, cdUsuario, cdSistema};
}

QString CaminhoExportador(const QString& nmExportador) {
    const QString nome = nmExportador.trimmed();
    // A bare file name equals its own fileName(); "sub/x.exe" gives "x.exe", differs and is
    // refused, which keeps the program inside the data folder.
    if (nome.isEmpty() || QFileInfo(nome).fileName() != nome) return {};
    const QString caminho = Pastas::ArquivoDados(nome);
    return QFileInfo(caminho).isFile() ? caminho : QString();
}
