/*
 * Exports one farm's tables into two files side by side: a text record file and an XML document.
 * The caller sets the farm and the mode, lets CalculaDataInicial fix the window and
 * GeraNomesArquivos the names, then calls Exporta. That settles the change-log position, opens
 * both files and walks the catalogue's steps, where TExportacaoTabelas selects each table, writes
 * its rows as records and gathers their XML elements into a block. The trailer goes into the
 * record file only after the tables are done and the document is closed.
 */
#include "central/ExportadorSync.h"

#include "central/CatalogoExportacao.h"
#include "central/DocumentoXMLSync.h"
#include "central/GuidsSync.h"
#include "central/LinhaExportacao.h"
#include "central/SelecoesSync.h"
#include "core/app/ComunicacaoParlavo.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/LogFile.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "data/herd/mrCustomSQL.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "core/util/Texto.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

// The path ends in a slash, so a file name can be appended directly. mkpath runs on each call and
// does no harm when the folder is already there.
QString PastaTrabalhoExportacao() {
    const QString pasta = Pastas::Dados() + QStringLiteral("VANDOREL Mirel/");
    QDir().mkpath(pasta);
    return pasta;
}

// A folder set by the caller gets its closing slash here if it lacks one, but is not created;
// Exporta does that before opening the files.
QString TExportadorSync::Pasta() const {
    if (m_pasta.isEmpty()) return PastaTrabalhoExportacao();
    return m_pasta.endsWith(QLatin1Char('/')) ? m_pasta : m_pasta + QLatin1Char('/');
}

QString TExportadorSync::CaminhoArquivoRegistros() const { return Pasta() + m_nomeRegistros; }
QString TExportadorSync::CaminhoArquivoXML() const { return Pasta() + m_nomeXML; }

QString TroncoArquivoExportacao(const QString& marcador, const QString& serie, const QString& cdEmpresa, const QDateTime& agora,
                                const QString& pasta, const QStringList& extensoes) {
    bool okSerie = false, okGranja = false;
    const qint64 numeroSerie = serie.trimmed().toLongLong(&okSerie);
    const qint64 granja = cdEmpresa.trimmed().toLongLong(&okGranja);
    if (!okSerie) throw EvdErro(QStringLiteral("O número de série \"%1\" não é um número.").arg(serie));
    if (!okGranja) throw EvdErro(QStringLiteral("O código da granja \"%1\" não é um número.").arg(cdEmpresa));
    // Serial 1234 and farm 7 with the marker "XX" give "VandorelMirelXX00001234007"; 14:30:05 on
    // 17 May 2024 then adds "20240517143005".
    const QString inicio = QStringLiteral("VandorelMirel") + marcador + StrZero(numeroSerie, 8) + StrZero(granja, 3);
    const QString barra = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
    // An hour later on the same date: the names come round again after 24 steps.
    for (int passo = 0; passo < 24; ++passo) {
        // addSecs wraps at midnight while the date still comes from agora: at 23:30:00, step 1
        // tries 00:30:00 of the same date.
        const QTime hora = agora.time().addSecs(passo * 3600);
        const QString tronco = inicio + agora.date().toString(QStringLiteral("yyyyMMdd")) + hora.toString(QStringLiteral("HHmmss"));
        // A stem is free only when none of the extensions exists, so the files of one export can
        // share it.
        if (std::none_of(extensoes.begin(), extensoes.end(), [&](const QString& ext) { return QFileInfo::exists(barra + tronco + ext); }))
            return tronco;
    }
    throw EvdErro(QStringLiteral("A pasta \"%1\" já tem arquivos de exportação desta granja para todas as horas de hoje. "
                                 "Envie-os ou remova-os e exporte novamente.")
                      .arg(QDir::toNativeSeparators(QDir(pasta).absolutePath())));
}

// Needs the serial, farm, system code and folder set beforehand, and must run before Exporta,
// which opens the files under the names stored here.
QString TExportadorSync::GeraNomesArquivos(const QDateTime& agora) {
    // The document of an earlier run may still wait to be sent: it is never overwritten either.
    const QString tronco = TroncoArquivoExportacao(m_cdSistema == 10 || m_cdSistema == 12 ? QStringLiteral("00") : QStringLiteral("XX"),
                                                   m_primeiro, m_cdEmpresa, agora, Pasta(),
                                                   {QStringLiteral(".vdr"), QStringLiteral(".XML")});
    m_nomeRegistros = tronco + QStringLiteral(".vdr");
    m_nomeXML = tronco + QStringLiteral(".XML");
    return m_nomeRegistros;
}

QDate TExportadorSync::CalculaDataInicial(const QDate& hoje) {
    // Kept so that Exporta can work out the window again for the same day when it falls back to
    // "3".
    m_hoje = hoje;
    const QDate primeiroDia(hoje.year(), hoje.month(), 1);
    QDate inicio;
    m_diferencial = false;
    if (m_tipo == QLatin1String("M") || m_tipo == QLatin1String("3")) {
        // Counting from the first of the month gives whole months: on 17 May 2024, "3" starts on 1
        // February 2024 and "M" on 1 May 2023. The header then carries the year and month of that
        // start, not today's.
        inicio = SomaData(0, m_tipo == QLatin1String("M") ? -12 : -3, 0, primeiroDia);
        m_anoCabecalho = inicio.year();
        m_mesCabecalho = inicio.month();
        m_periodo = inicio.toString(QStringLiteral("dd/MM/yyyy"));
        return inicio;
    }
    m_anoCabecalho = hoje.year();
    m_mesCabecalho = hoje.month();
    if (m_tipo == QLatin1String("T")) {
        m_periodo = QStringLiteral("TUDO");
    } else {
        // Any letter other than "M", "3" and "T" lands here. The flag is provisional: Exporta sets
        // it again from the log position it finds.
        m_periodo = QStringLiteral("DIFF");
        m_diferencial = true;
    }
    return {};
}

QString TExportadorSync::LinhaCabecalho() const { return linhaCabecalho(m_primeiro, m_cdEmpresa); }

// Serial and farm are parameters because Exporta passes its own arguments, while LinhaCabecalho
// uses the values from the setters. Year, month and period are those of the last
// CalculaDataInicial, which must therefore run first.
QString TExportadorSync::linhaCabecalho(const QString& serie, const QString& cdEmpresa) const {
    RegistroCentral::TCabecalho c;
    c.ano = m_anoCabecalho;
    c.mes = m_mesCabecalho;
    c.serie = serie;
    c.cdEmpresa = cdEmpresa;
    c.nmEmpresa = m_nmEmpresa;
    c.release = m_release;
    c.flSPS = m_flSPS;
    c.periodo = m_periodo;
    c.flInicioSemana = m_flInicioSemana;
    return RegistroCentral::LinhaCabecalho(c);
}

namespace {

using CatalogoExportacao::TSelecao;
using CatalogoExportacao::TTabela;
using LinhaExportacao::TValoresLinha;

const QString kOperacao = QStringLiteral("Exportação de sincronização");

// One table's export: its rows into the record file and, gathered, into its block.
class TExportacaoTabelas {
public:
    TExportacaoTabelas(TvdConnection& conexao, RegistroCentral::TArquivoRegistros& registros, TDocumentoXMLSync& documento,
                       TGuidsSync& guids, QString primeiro, SelecoesSync::TContexto contexto)
        : m_conexao(conexao), m_registros(registros), m_documento(documento), m_guids(guids), m_primeiro(std::move(primeiro)),
          m_contexto(contexto) {}

    // Each row goes to the record file as it is read, while its XML elements wait in memory until
    // the table is finished. A code the catalogue does not know is passed over.
    void Exporta(int codigo) {
        const TTabela* t = CatalogoExportacao::Tabela(codigo);
        if (!t) return;
        if (t->selecao == TSelecao::Usuarios) return exportaUsuarios(*t);
        // When the selection names a table to probe, the columns found in this database shape the
        // statement; otherwise Selecao gets an empty list.
        const QString tabelaSonda = SelecoesSync::TabelaSondada(*t);
        const QList<SelecoesSync::TColunaSonda> colunas = tabelaSonda.isEmpty() ? QList<SelecoesSync::TColunaSonda>{}
                                                                                : SelecoesSync::Sonda(m_conexao, tabelaSonda, kOperacao);
        const QString sql = SelecoesSync::Selecao(*t, colunas, m_contexto);
        std::optional<QSqlQuery> q;
        try {
            q = m_conexao.ExecutaLeitura(sql, kOperacao);
        } catch (const EvdErroBanco& e) {
            // A table or column an older database lacks: the table is left out. The special
            // selections end the export, but for the piglet-sale details and the vaccinations per animal.
            const bool pula = t->selecao == TSelecao::Generica || t->selecao == TSelecao::Ocorrencias ||
                              t->selecao == TSelecao::Metas || t->selecao == TSelecao::InfoVendaLeitoes ||
                              t->selecao == TSelecao::VacinaAnimal;
            // Logged before the choice below, so a table left out still leaves a trace. It gets no
            // block in the document either.
            GravaLogSQL(QStringLiteral("Exportação de sincronização, tabela %1: %2").arg(codigo).arg(e.Mensagem()));
            if (pula) return;
            throw;
        }
        // The names come from the result itself, and the column positions are worked out once per
        // table instead of once per row.
        const QSqlRecord r = q->record();
        QStringList nomes;
        for (int i = 0; i < r.count(); ++i) nomes << r.fieldName(i);
        TValoresLinha linha(nomes);
        const LinhaExportacao::TIndicesTabela indices = LinhaExportacao::IndicesTabela(*t, linha);
        QStringList elementos;
        int linhas = 0;
        while (q->next()) {
            for (int i = 0; i < nomes.size(); ++i) linha.Define(i, LinhaExportacao::TextoValor(q->value(i)));
            if (t->selecao == TSelecao::Metas) {
                // The goals go to the record file alone, through a callback because LinhasMetas
                // builds the records itself; no block is written for them below.
                LinhaExportacao::LinhasMetas(linha, m_primeiro,
                                             [this](const RegistroCentral::TRegistro& reg) { m_registros.EscreveLinha(reg.Linha()); });
            } else {
                escreveLinha(*t, indices, linha, elementos);
            }
            ++linhas;
        }
        // next() returns false both after the last row and on a read error, so the check has to
        // follow the loop. It lies outside the try above: an error raised here ends the export
        // even for a table that may be skipped, as some of its rows may already be written.
        m_conexao.VerificaLeitura(*q, kOperacao);
        m_conexao.NotificaFim(linhas);
        if (t->selecao != TSelecao::Metas) m_documento.EscreveBloco(codigo, elementos);
    }

private:
    void escreveLinha(const TTabela& t, const LinhaExportacao::TIndicesTabela& indices, const TValoresLinha& linha,
                      QStringList& elementos) {
        // One record object serves all rows; without clearing it, a field this row does not fill
        // could keep the previous row's value.
        m_registro.Limpa();
        m_registro.codigo = QString::number(t.codigo);
        m_registro.primeiro = m_primeiro;
        LinhaExportacao::PreencheLinha(t, indices, linha, &m_guids, m_registro, elementos);
        m_registros.EscreveLinha(m_registro.Linha());
    }

    // The users granted the farm's championship access item, active ones only.
    void exportaUsuarios(const TTabela& t) {
        // This list has its own query, so neither the column probe nor the skipping of failed
        // tables applies: an error here ends the export.
        TvdQuery q(&m_conexao);
        mrSQLFirebird.RetornaUsuariosPermissaoCampeonato(q, QString::number(m_contexto.cdEmpresa), true);
        TValoresLinha linha(q.FieldNames());
        const LinhaExportacao::TIndicesTabela indices = LinhaExportacao::IndicesTabela(t, linha);
        QStringList elementos;
        for (int i = 0; i < q.RecordCount(); ++i) {
            for (int c = 0; c < q.FieldCount(); ++c) linha.Define(c, LinhaExportacao::TextoValor(q.Valor(i, c)));
            escreveLinha(t, indices, linha, elementos);
        }
        m_documento.EscreveBloco(t.codigo, elementos);
    }

    // The connection, both files and the GUIDs are borrowed from Exporta, so this object must not
    // outlive that call.
    TvdConnection& m_conexao;
    RegistroCentral::TArquivoRegistros& m_registros;
    TDocumentoXMLSync& m_documento;
    TGuidsSync& m_guids;
    QString m_primeiro;
    SelecoesSync::TContexto m_contexto;
    RegistroCentral::TRegistro m_registro;
};

// After a failure: the document gets its closing lines and the record file stays without trailer.
void fechaSemErro(TDocumentoXMLSync& documento, RegistroCentral::TArquivoRegistros& registros) {
    // Two separate try blocks, so that a failure to close the document does not keep the record
    // file open. Errors are swallowed because the caller is about to raise the one that matters.
    try {
        documento.Fecha();
    } catch (const std::exception&) {
    }
    try {
        registros.Fecha();
    } catch (const std::exception&) {
    }
}

bool modoSemLog(const QString& tipo) {
    return tipo == QLatin1String("T") || tipo == QLatin1String("M") || tipo == QLatin1String("3");
}

}  // namespace

bool TExportadorSync::Exporta(TvdConnection& conexao, const QString& serie, const TProgresso& progresso, const QDate& inicio,
                              const QString& cdEmpresa) {
    bool ok = false;
    const int granja = cdEmpresa.trimmed().toInt(&ok);
    if (!ok) throw EvdErro(QStringLiteral("O código da granja \"%1\" não é um número.").arg(cdEmpresa));
    // One snapshot of the database for the whole farm: the log position and the rows agree.
    TEscopoTransacao transacao(conexao);
    // From here on, -1 means no log position, 0 nothing to send, and a positive number the last
    // confirmed entry.
    m_ultimoLog = -1;
    QDate inicioGranja = inicio;
    if (!modoSemLog(m_tipo)) {
        m_ultimoLog = Parlavo::RetornaUltimoLogSincronizado(conexao, cdEmpresa);
        if (m_ultimoLog != -1) {
            // With 500 as the last confirmed entry, a count of 0 after it turns the position into
            // 0 and the export ends below; a count of 12 leaves 500, and the export is
            // differential.
            QSqlQuery q = conexao.Executa(SelecoesSync::ContaLogApos(m_ultimoLog), kOperacao);
            if (q.next() && q.value(0).toLongLong() == 0) m_ultimoLog = 0;
            conexao.VerificaLeitura(q, kOperacao);
        } else {
            // Never confirmed: the last three months, and the mode says so.
            m_tipo = QStringLiteral("3");
            // Replaces the window passed in and also resets the header's year, month and period,
            // so it must come before the header is written.
            inicioGranja = CalculaDataInicial(m_hoje.isValid() ? m_hoje : QDate::currentDate());
        }
    }
    m_diferencial = m_ultimoLog > 0;
    if (m_ultimoLog == 0) return false;

    QDir().mkpath(Pasta());
    RegistroCentral::TArquivoRegistros registros;
    registros.Cria(CaminhoArquivoRegistros());
    TGuidsSync guids(conexao, granja);
    TDocumentoXMLSync documento;
    documento.Cria(CaminhoArquivoXML());
    documento.EscreveCabecalho(serie, cdEmpresa, guids.GuidGranja());
    // The codes go in as given, without padding: serial 1234 and farm 7 make "1234-7".
    const QString primeiro = serie + QLatin1Char('-') + cdEmpresa;
    try {
        registros.EscreveLinha(linhaCabecalho(serie, cdEmpresa));
        TExportacaoTabelas tabelas(conexao, registros, documento, guids, primeiro,
                                   SelecoesSync::TContexto{granja, inicioGranja, m_diferencial, m_ultimoLog});
        const std::vector<int> passos = CatalogoExportacao::Passos(m_cdProduto);
        for (size_t i = 0; i < passos.size(); ++i) {
            // Step 0 has no table but still counts for the progress, so the numbers run without
            // gaps up to the total.
            if (progresso) progresso(static_cast<int>(i) + 1, static_cast<int>(passos.size()));
            if (passos[i] != 0) tabelas.Exporta(passos[i]);
        }
        documento.Fecha();
    } catch (const EAbortSilencioso&) {
        // A cancel closes both files too, then goes on unchanged, without a log line or the
        // general message.
        fechaSemErro(documento, registros);
        throw;
    } catch (const std::exception& e) {
        // The real cause is kept only in the log, since the caller gets a general message.
        GravaLogSQL(QStringLiteral("Exportação de sincronização da granja %1: %2").arg(cdEmpresa, MensagemDaExcecao(e)));
        fechaSemErro(documento, registros);
        throw EvdErro(Traduz(QStringLiteral("Falha na exportação, favor tentar novamente!")));
    }
    // Reached only when the steps and the closing of the document succeeded, so a trailer marks a
    // complete record file.
    registros.EscreveRodape();
    transacao.Commit();
    return true;
}
