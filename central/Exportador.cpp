/*
 * Writes one farm's data into a record file: a header line, the rows of each table in a fixed
 * order, and a footer. The caller sets the mode and the farm's data, opens the file, asks for the
 * first day, which also fills the header's period, and then runs the export. A table of steps says
 * how each table is selected, and a writer class turns each step into a query and its rows into
 * lines. All the reading happens in one transaction. A table whose query fails is usually logged
 * and left out, while an error in the middle of the reading ends the export.
 */
#include "central/Exportador.h"

#include "central/CatalogoExportacao.h"
#include "central/ExportadorSync.h"
#include "central/LinhaExportacao.h"
#include "central/SelecoesSync.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/LogFile.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using CatalogoExportacao::TColuna;
using CatalogoExportacao::TTabela;
using LinhaExportacao::TValoresLinha;

// Given to the reads, probes and checks below as the name of the operation they belong to.
const QString kOperacao = QStringLiteral("Exportação central");

// How this exporter selects a table's rows.
enum class TConsulta {
    Tabela,        // the table's columns, the farm condition and the date window as listed
    Ocorrencias,   // as Tabela, with the occurrence adjustments
    RacaoUso,      // the feed use ('U') of the feed mill's launches
    InfoVenda,     // the piglet-sale details of the farm's movements
    VacinaAnimal,  // the animals of the farm's vaccine launches
    Leitoes,       // the piglets of the farm's farrowings
    Metas,         // the goals, one line per goal column
    Integracoes,   // the farm's integrations
    Usuarios,      // the users granted the farm's championship access item
    Nenhuma,       // a step that exports nothing
};

// One step of the export. `codigo` is the table's code in the catalogue, `granja` asks for the
// farm condition, and `data` names the column of the date window, empty for none. Both are read
// where the query is built from the catalogue; the occurrences read only `data`. The selections
// with SQL of their own ignore them, so changing these values for the feed use or the piglets has
// no effect on their queries.
struct TPasso {
    int codigo;
    TConsulta consulta;
    bool granja;
    const char* data;
};

// The tables in the order written. The rows differ from the synchronisation export's: no lot
// history, the matings and the piglet tables on their own, every edition's piglet tables.
const TPasso kTabelas[] = {
    {1, TConsulta::Tabela, true, ""},
    {2, TConsulta::Tabela, true, "dtNota"},
    {3, TConsulta::Tabela, true, "dtMovimentacao"},
    {4, TConsulta::Tabela, true, ""},
    {5, TConsulta::Tabela, true, ""},
    {6, TConsulta::Tabela, true, "dtCobertura"},
    {7, TConsulta::Ocorrencias, true, "dtOcorrencia"},
    {8, TConsulta::Tabela, true, "dtVenda"},
    {9, TConsulta::Tabela, true, "dtInicioParto"},
    {10, TConsulta::Tabela, true, "dtMovimentacao"},
    {11, TConsulta::Tabela, false, "dtMonta"},
    {12, TConsulta::Tabela, true, "dtLancamento"},
    {13, TConsulta::RacaoUso, true, "dtLancamento"},
    {14, TConsulta::Tabela, true, ""},
    {15, TConsulta::Tabela, true, "dtDesmame"},
    {16, TConsulta::InfoVenda, true, "dtMovimentacao"},
    {17, TConsulta::VacinaAnimal, true, "dtLancamento"},
    {18, TConsulta::Leitoes, true, "dtNascimento"},
    {19, TConsulta::Tabela, true, "dtInspecao"},
    {20, TConsulta::Tabela, false, ""},
    {21, TConsulta::Tabela, false, ""},
    {22, TConsulta::Tabela, false, ""},
    {24, TConsulta::Tabela, false, ""},
    {25, TConsulta::Tabela, false, ""},
    {26, TConsulta::Tabela, true, "dtLancamento"},
    {27, TConsulta::Tabela, true, "dtLancamento"},
    {28, TConsulta::Nenhuma, false, ""},
    {29, TConsulta::Metas, true, ""},
    {30, TConsulta::Tabela, false, ""},
    {31, TConsulta::Tabela, true, ""},
    {32, TConsulta::Tabela, false, ""},
    {33, TConsulta::Tabela, false, ""},
    {34, TConsulta::Tabela, false, ""},
    {101, TConsulta::Tabela, false, ""},
    {102, TConsulta::Integracoes, true, ""},
    {103, TConsulta::Usuarios, false, ""},
};

// The integrations as this format carries them: the user's code, never the account, password
// or tokens the synchronisation document takes.
const TTabela& integracoesCentral() {
    // Built once, as a changed copy of catalogue entry 102, so the shared entry keeps its join and
    // its full column list for its other users.
    static const TTabela t = [] {
        TTabela r = *CatalogoExportacao::Tabela(102);
        r.juncao = CatalogoExportacao::TJuncao::Nenhuma;
        r.colunas = {{QStringLiteral("cdIntegracaoSistemaGranja"), 3}, {QStringLiteral("cdIntegracaoSistema"), 4},
                     {QStringLiteral("cdUsuario"), 5},                 {QStringLiteral("dtAtivacaoIntegracao"), 28},
                     {QStringLiteral("dtDesativacaoIntegracao"), 29},  {QStringLiteral("flSituacao"), 41},
                     {QStringLiteral("flTermoAceite"), 42}};
        return r;
    }();
    return t;
}

// The farm condition for one alias: "a" and farm 7 give "a.cdEmpresa = 7". The code comes in as a
// number, so it needs no quoting.
QString granja(const QString& alias, int cdEmpresa) { return alias + QStringLiteral(".cdEmpresa = ") + QString::number(cdEmpresa); }

// The selections whose SQL is written out in full. Other kinds give an empty text, so `consulta`
// must send only these three here.
QString consultaFixa(const TPasso& p, const QDate& inicio, int cdEmpresa) {
    switch (p.consulta) {
    case TConsulta::RacaoUso:
        return QStringLiteral("SELECT a.cdLancamentoRacao, a.cdRacao, a.cdFase, a.cdLote, a.dtRegistro, a.dtLancamento, "
                              "(a.qtRacao * 1.0) AS qtRacao, a.GUID FROM efabLancamentoRacao a WHERE a.flTipoLancamento = 'U' AND ") +
               granja(QStringLiteral("a"), cdEmpresa) + QStringLiteral(" AND ") +
               SelecoesSync::FiltroJanela(QStringLiteral("a"), QStringLiteral("dtLancamento"), inicio);
    case TConsulta::InfoVenda:
        // The details keep no GUID of their own: the movement's goes with them.
        return QStringLiteral("SELECT a.GUID, b.cdInfoVendaLeitao, (b.PesoCarcacas * 1.0) AS PesoCarcacas, "
                              "(b.PercCarneMagra * 1.0) AS PercCarneMagra, (b.PercBonificacao * 1.0) AS PercBonificacao, b.cdMovAnimais "
                              "FROM emrInfoVendaLeitao b INNER JOIN emrMovAnimais a ON a.cdMovAnimais = b.cdMovAnimais WHERE ") +
               granja(QStringLiteral("a"), cdEmpresa) + QStringLiteral(" AND ") +
               SelecoesSync::FiltroJanela(QStringLiteral("a"), QStringLiteral("dtMovimentacao"), inicio);
    case TConsulta::VacinaAnimal:
        // Here `a` is the animal's row and `b` the launch. The farm and the date are columns of
        // the launch, so both conditions go on `b`, unlike the sale details above, where `a` is
        // the movement.
        return QStringLiteral("SELECT a.GUID, a.cdLancamentoVacina, a.cdMatriz, a.cdReprodutor, (a.qtVacina * 1.0) AS qtVacina "
                              "FROM emrLancamentoVacinaAnimal a INNER JOIN emrLancamentoVacina b "
                              "ON b.cdLancamentoVacina = a.cdLancamentoVacina WHERE ") +
               granja(QStringLiteral("b"), cdEmpresa) + QStringLiteral(" AND ") +
               SelecoesSync::FiltroJanela(QStringLiteral("b"), QStringLiteral("dtLancamento"), inicio);
    default: break;
    }
    return {};
}

// The farm's rows of one table into the file.
class TEscritaTabelas {
public:
    // The connection and the file are held by reference and must outlive the writer. `primeiro` is
    // the text put into each line's first field, the serial and the farm joined by a hyphen.
    TEscritaTabelas(TvdConnection& conexao, RegistroCentral::TArquivoRegistros& arquivo, QString primeiro, int cdEmpresa,
                    const QDate& inicio)
        : m_conexao(conexao), m_arquivo(arquivo), m_primeiro(std::move(primeiro)), m_cdEmpresa(cdEmpresa), m_inicio(inicio) {}

    // Runs one step: picks the table's description, builds and runs its query, then writes the
    // rows as they are read. Users take a path of their own because their rows come from a ready
    // query object.
    void Exporta(const TPasso& p) {
        if (p.consulta == TConsulta::Nenhuma) return;
        if (p.consulta == TConsulta::Usuarios) return exportaUsuarios();
        const TTabela& t = p.consulta == TConsulta::Integracoes ? integracoesCentral() : *CatalogoExportacao::Tabela(p.codigo);
        // The feed use and the integrations are part of every export: their failure ends it.
        const bool essencial = p.consulta == TConsulta::RacaoUso || p.consulta == TConsulta::Integracoes;
        // Optional because the query is created inside the try but read after it. Keeping the
        // reading outside means that an error between rows is not mistaken for a table that can be
        // skipped, when part of it is already in the file.
        std::optional<QSqlQuery> q;
        try {
            // The SQL is built inside the try as well, so a table whose columns cannot be probed
            // is logged and skipped like one whose query fails.
            q = m_conexao.ExecutaLeitura(consulta(p, t), kOperacao);
        } catch (const EvdErroBanco& e) {
            GravaLogSQL(QStringLiteral("Exportação central, tabela %1: %2").arg(p.codigo).arg(e.Mensagem()));
            if (essencial) throw;
            return;
        }
        // The names come from the result itself, as the probed column list differs between
        // databases. The positions are looked up once from these names and used for each row, so
        // the values must be set in the same order.
        const QSqlRecord r = q->record();
        QStringList nomes;
        for (int i = 0; i < r.count(); ++i) nomes << r.fieldName(i);
        TValoresLinha linha(nomes);
        const LinhaExportacao::TIndicesTabela indices = LinhaExportacao::IndicesTabela(t, linha);
        int linhas = 0;
        while (q->next()) {
            for (int i = 0; i < nomes.size(); ++i) linha.Define(i, LinhaExportacao::TextoValor(q->value(i)));
            // One row of goals can give several lines, one for each goal column, so it is written
            // through a callback. The count below is of rows read, not of lines written.
            if (p.consulta == TConsulta::Metas)
                LinhaExportacao::LinhasMetas(linha, m_primeiro, [this](const RegistroCentral::TRegistro& reg) { m_arquivo.EscreveLinha(reg.Linha()); });
            else
                escreveLinha(t, indices, linha);
            ++linhas;
        }
        // next() returns false both at the end and on an error, so the query is checked
        // afterwards; otherwise a broken reading would pass for a complete table.
        m_conexao.VerificaLeitura(*q, kOperacao);
        m_conexao.NotificaFim(linhas);
    }

private:
    QString consulta(const TPasso& p, const TTabela& t) {
        switch (p.consulta) {
        case TConsulta::Leitoes: return TExportador::ConsultaLeitoes(m_conexao, m_inicio, m_cdEmpresa);
        case TConsulta::RacaoUso:
        case TConsulta::InfoVenda:
        case TConsulta::VacinaAnimal: return consultaFixa(p, m_inicio, m_cdEmpresa);
        case TConsulta::Ocorrencias: {
            // The columns are probed and then adjusted in place, before they are joined into the
            // SELECT. Only this kind needs the list as separate items.
            QStringList colunas = SelecoesSync::ListaColunas(SelecoesSync::Sonda(m_conexao, t.tabela, kOperacao), QStringLiteral("a"));
            SelecoesSync::AjustaColunasOcorrencia(colunas);
            return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM emrOcorrencia AS a WHERE ") +
                   granja(QStringLiteral("a"), m_cdEmpresa) + QStringLiteral(" AND ") +
                   SelecoesSync::FiltroJanela(QStringLiteral("a"), QString::fromLatin1(p.data), m_inicio);
        }
        default:
            // Plain tables, goals and integrations come here, with their conditions taken from the
            // step.
            return TExportador::MontaConsulta(m_conexao, t.tabela, p.granja, QString::fromLatin1(p.data), m_inicio, m_cdEmpresa);
        }
    }

    void escreveLinha(const TTabela& t, const LinhaExportacao::TIndicesTabela& indices, const TValoresLinha& linha) {
        // The record and the element list are members reused for each row, so they are emptied
        // first and nothing of the row before stays in fields this one leaves unset. The code and
        // the prefix are set after the clearing.
        m_registro.Limpa();
        m_registro.codigo = QString::number(t.codigo);
        m_registro.primeiro = m_primeiro;
        m_elementos.clear();
        LinhaExportacao::PreencheLinha(t, indices, linha, nullptr, m_registro, m_elementos);
        m_arquivo.EscreveLinha(m_registro.Linha());
    }

    void exportaUsuarios() {
        const TTabela& t = *CatalogoExportacao::Tabela(103);
        // This query is outside any try in the writer, so its failure ends the export instead of
        // skipping the table.
        TvdQuery q(&m_conexao);
        mrSQLFirebird.RetornaUsuariosPermissaoCampeonato(q, QString::number(m_cdEmpresa), true);
        TValoresLinha linha(q.FieldNames());
        const LinhaExportacao::TIndicesTabela indices = LinhaExportacao::IndicesTabela(t, linha);
        // The rows are addressed by index in the query object, without next(), and the column
        // order is that of the names given to `linha` above.
        for (int i = 0; i < q.RecordCount(); ++i) {
            for (int c = 0; c < q.FieldCount(); ++c) linha.Define(c, LinhaExportacao::TextoValor(q.Valor(i, c)));
            escreveLinha(t, indices, linha);
        }
    }

    TvdConnection& m_conexao;
    RegistroCentral::TArquivoRegistros& m_arquivo;
    QString m_primeiro;
    int m_cdEmpresa;
    QDate m_inicio;
    RegistroCentral::TRegistro m_registro;
    QStringList m_elementos;
};

}  // namespace

QString TExportador::GeraNomeArquivo(const QString& serie, bool marcador, const QString& cdEmpresa, const QString& pasta,
                                     const QDateTime& agora) {
    // The marker chooses the "XX" or the "00" prefix. The stem comes back without an extension, so
    // ".vdr" is added here.
    return TroncoArquivoExportacao(marcador ? QStringLiteral("XX") : QStringLiteral("00"), serie, cdEmpresa, agora, pasta,
                                   {QStringLiteral(".vdr")}) +
           QStringLiteral(".vdr");
}

void TExportador::AbreArquivo(const QString& caminho) {
    // Must run before Exporta, which refuses to start without an open file.
    m_caminho = caminho;
    m_arquivo.Cria(caminho);
}

// Returns the first day of the period and fills the header with it. For a day in May, "3" starts
// on 1 March and "M" on 1 May of the year before. Any other mode gives a null date, and the header
// then carries today's year and month with "TUDO" as its period. Call it after the mode is set and
// before Exporta, which writes the header as it stands.
QDate TExportador::CalculaDataInicial(const QDate& hoje) {
    const QDate primeiroDia(hoje.year(), hoje.month(), 1);
    // "3": the current month and the two before it (the synchronisation export's "3" goes back three).
    const bool meses = m_tipo == QLatin1String("M") || m_tipo == QLatin1String("3");
    const QDate inicio = meses ? SomaData(0, m_tipo == QLatin1String("M") ? -12 : -2, 0, primeiroDia) : QDate();
    const QDate mesCabecalho = meses ? inicio : hoje;
    m_cabecalho.ano = mesCabecalho.year();
    m_cabecalho.mes = mesCabecalho.month();
    m_cabecalho.periodo = meses ? inicio.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("TUDO");
    return inicio;
}

QString TExportador::MontaListaCampos(TvdConnection& conexao, const QString& tabela) {
    return SelecoesSync::ListaColunas(SelecoesSync::Sonda(conexao, tabela, kOperacao), QStringLiteral("a")).join(QStringLiteral(", "));
}

// Builds the query of a plain table. With the farm condition for farm 7 and a date column, the
// WHERE holds "a.cdEmpresa = 7" and the window joined by AND; with neither, the WHERE is left out
// and the whole table is read. The table's name goes into the SQL as text, which is why it is
// checked as an identifier.
QString TExportador::MontaConsulta(TvdConnection& conexao, const QString& tabela, bool filtroGranja, const QString& colunaData,
                                   const QDate& inicio, int cdEmpresa) {
    QStringList condicoes;
    if (filtroGranja) condicoes << granja(QStringLiteral("a"), cdEmpresa);
    if (!colunaData.isEmpty()) condicoes << SelecoesSync::FiltroJanela(QStringLiteral("a"), colunaData, inicio);
    QString sql = QStringLiteral("SELECT ") + MontaListaCampos(conexao, tabela) + QStringLiteral(" FROM ") + ExigeIdentificadorSQL(tabela) +
                  QStringLiteral(" AS a");
    if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    return sql;
}

// The piglets need a select list of their own, built column by column from the database's
// catalogue, because some columns are exported as expressions. Each expression keeps the column's
// name as its alias, since the writer finds the values by name.
QString TExportador::ConsultaLeitoes(TvdConnection& conexao, const QDate& inicio, int cdEmpresa) {
    QStringList colunas;
    try {
        // Firebird keeps unquoted names in upper case and pads them with blanks, hence the
        // upper-case literal and the trimming.
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                                     "'EMRLEITAOMULT' ORDER BY RDB$FIELD_POSITION"),
                                      kOperacao);
        while (q.next()) {
            // ID1 loses its zero characters in the query itself. A name that begins with PESO is
            // multiplied by 1.0: a column PESO1 becomes "(a.PESO1 * 1.0) AS PESO1". The others are
            // taken as they are.
            const QString nome = ExigeIdentificadorSQL(q.value(0).toString().trimmed());
            if (nome.toUpper() == QLatin1String("ID1"))
                colunas << QStringLiteral("REPLACE(a.ID1, ASCII_CHAR(0), '') AS ID1");
            else if (nome.toUpper().startsWith(QLatin1String("PESO")))
                colunas << QStringLiteral("(a.%1 * 1.0) AS %1").arg(nome);
            else
                colunas << QStringLiteral("a.") + nome;
        }
    } catch (const EvdErroBanco& e) {
        // The list is emptied because the error may come after some columns were read, and a
        // partial list would export the table without the rest. An empty list falls back to the
        // plain columns below.
        GravaLogSQL(QStringLiteral("Exportação central, colunas de emrLeitaoMult: ") + e.Mensagem());
        colunas.clear();
    }
    if (colunas.isEmpty()) colunas << MontaListaCampos(conexao, QStringLiteral("emrLeitaoMult"));
    // The inner join leaves out piglets whose farrowing does not exist. The farm is tested on the
    // piglet's own row.
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM emrLeitaoMult a INNER JOIN emrParto b ON b.cdParto = a.cdParto WHERE ") + granja(QStringLiteral("a"), cdEmpresa) +
           QStringLiteral(" AND a.dtNascimento >= %1 AND (a.dtNascimento >= %1 OR b.dtRegistro >= %1)").arg(SelecoesSync::LiteralInicio(inicio));
}

void TExportador::Exporta(TvdConnection& conexao, const QString& serie, const TProgresso& progresso, const QDate& inicio,
                          const QString& cdEmpresa) {
    bool ok = false;
    // Both checks come before the first line is written. Blanks around the code are accepted, so "
    // 7 " is farm 7, while "7A" is refused. The header and the line prefix still take the text as
    // it was given.
    const int granja = cdEmpresa.trimmed().toInt(&ok);
    if (!ok) throw EvdErro(QStringLiteral("O código da granja \"%1\" não é um número.").arg(cdEmpresa));
    if (!m_arquivo.Aberto()) throw EvdErro(QStringLiteral("O arquivo de exportação não foi aberto."));
    int passo = 0;
    // Counts the step even for the caller's display only: without a callback the counter does not
    // move, and nothing else depends on it.
    const auto avanca = [&] {
        if (progresso) progresso(++passo, kPassos);
    };
    try {
        // One snapshot of the database for the whole farm.
        TEscopoTransacao transacao(conexao);
        m_cabecalho.marca = QStringLiteral("CENTRAL");
        m_cabecalho.serie = serie;
        m_cabecalho.cdEmpresa = cdEmpresa;
        m_arquivo.EscreveLinha(RegistroCentral::LinhaCabecalho(m_cabecalho));
        avanca();
        // Serial 123 and farm 7 give the prefix "123-7" on each table line.
        TEscritaTabelas tabelas(conexao, m_arquivo, serie + QLatin1Char('-') + cdEmpresa, granja, inicio);
        for (const TPasso& p : kTabelas) {
            tabelas.Exporta(p);
            // The users' step is not counted. The list has 36 steps, so 35 advance, and with the
            // header that makes 36; step 28 advances although it writes nothing.
            if (p.codigo != 103) avanca();
        }
        transacao.Commit();
    } catch (...) {
        // The file is closed so that it is not left open after a failure. An error from the
        // closing is dropped, so the one rethrown is the error that stopped the export.
        try {
            m_arquivo.Fecha();
        } catch (const std::exception&) {
        }
        throw;
    }
    // Written only after each step has run and the transaction is committed, so an export that
    // stopped halfway does not get its footer here.
    m_arquivo.EscreveRodape();
}
