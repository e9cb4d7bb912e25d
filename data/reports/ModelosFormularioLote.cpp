/*
 * Builds, loads and stores the three worksheet models and does the line arithmetic for one page.
 * Loading starts from the defaults and overwrites them field by field with what the tables hold,
 * so the result is complete even when rows are missing or a read fails. Storing goes the other
 * way, one update per name and per section inside one transaction. Models are numbered from 1 in
 * the database and from 0 in the arrays, and line counts sit one index below their section.
 */
#include "data/reports/ModelosFormularioLote.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLFormularios.h"

#include <cmath>

namespace {
TmrCustomSQL& s() { return mrSQLFirebird; }
}  // namespace

TModelosFormLote PadroesModelosFormLote(int ultimaFaseLote) {
    TModelosFormLote m;
    for (int i = 0; i < 3; ++i) {
        m[i].nome = QStringLiteral("Modelo %1").arg(i + 1);
        for (int fase = 3; fase <= 6; ++fase) {
            TFaseModeloFormLote& f = m[i].Fase(fase);
            const bool ultima = fase == ultimaFaseLote;
            // The tick of section 4 depends on the phase being 6, while the line counts below
            // depend on ultimaFaseLote.
            f.marcado = {true, true, true, fase != 6, true, true, true, false, false};
            // In the last lot phase the line of section 4 goes to section 5, so both variants add
            // up to 21 lines.
            f.linhas = {4, 2, ultima ? 0 : 1, ultima ? 7 : 6, 4, 4, 0, 0};
        }
    }
    return m;
}

TModelosFormLote CarregaModelosFormLote(TvdQuery& query, int ultimaFaseLote) {
    TModelosFormLote m = PadroesModelosFormLote(ultimaFaseLote);
    try {
        query.Close();
        query.SQL() = QStringList(QStringLiteral("SELECT COUNT(*) FROM emrModeloFormularioLote"));
        query.Open();
        const bool vazia = query.Fields(0).AsInteger() == 0;
        query.Close();
        // The default rows have to be inserted before the loop, which only reads.
        if (vazia) TmrSQLFormularios::InsereModelosFormularioLote(query);
        for (int i = 0; i < 3; ++i) {
            query.SQL() = QStringList(QStringLiteral("SELECT nmModelo FROM emrModeloFormularioLote WHERE cdModelo = ") + QString::number(i + 1));
            query.Open();
            // Without a row for the model the default name stays; a blank stored name becomes
            // empty here and is replaced after the loop.
            if (!query.Eof()) m[i].nome = query.Fields(0).AsString().trimmed();
            query.Close();
            query.SQL() = QStringList(QStringLiteral("SELECT * FROM emrConfigFormularioLote WHERE cdModelo = ") + QString::number(i + 1) +
                         QStringLiteral(" ORDER BY cdConfigFormularioLote"));
            query.Open();
            // rows are taken in their order as sections 1 to 9
            for (int secao = 0; secao < SecoesFormLote && !query.Eof(); ++secao, query.Next())
                for (int fase = 3; fase <= 6; ++fase) {
                    TFaseModeloFormLote& f = m[i].Fase(fase);
                    f.marcado[secao] = query.FieldByName(QStringLiteral("flVisivel%1").arg(fase)).AsString() == QStringLiteral("S");
                    // Section 1 has no ruled lines, so section index 1 fills linhas[0] and index 8
                    // fills linhas[7].
                    if (secao > 0) f.linhas[secao - 1] = int(query.FieldByName(QStringLiteral("nuLinhas%1").arg(fase)).AsInteger());
                }
            query.Close();
        }
    } catch (const std::exception&) {
        // what was read stays; the rest keeps its defaults
        query.Close();
    }
    // Runs after the catch as well, so no model leaves without a name.
    for (int i = 0; i < 3; ++i)
        if (m[i].nome.isEmpty()) m[i].nome = QStringLiteral("Modelo %1").arg(i + 1);
    return m;
}

void GravaModelosFormLote(TvdQuery& query, const TModelosFormLote& modelos) {
    TvdConnection* conexao = query.Connection();
    if (!conexao) throw EvdErro(QStringLiteral("A consulta não tem conexão com o banco de dados."));
    // The commit comes after all thirty updates, one name and nine sections for each of three
    // models, so they are stored together.
    TEscopoTransacao escopo(*conexao, QStringLiteral("GravaModelosFormLote"));
    for (int i = 0; i < 3; ++i) {
        const QString modelo = QString::number(i + 1);
        s().SQLUpdate(query, QStringLiteral("emrModeloFormularioLote"), {{QStringLiteral("nmModelo"), TextoSQL(modelos[i].nome)}},
                      {{QStringLiteral("cdModelo"), modelo}});
        for (int secao = 0; secao < SecoesFormLote; ++secao) {
            TCamposSQL campos;
            for (int fase = 3; fase <= 6; ++fase) {
                const TFaseModeloFormLote& f = modelos[i].Fase(fase);
                const int linhas = secao == 0 ? 0 : f.linhas[secao - 1];
                campos << TCampoSQL{QStringLiteral("nuLinhas%1").arg(fase), QString::number(linhas)}
                       << TCampoSQL{QStringLiteral("flVisivel%1").arg(fase), TextoSQL(f.marcado[secao] ? QStringLiteral("S") : QStringLiteral("N"))};
            }
            // The section number is written as cdConfigFormularioLote, the column the load sorts
            // by, which is what brings each row back to its own section.
            s().SQLUpdate(query, QStringLiteral("emrConfigFormularioLote"), campos,
                          {{QStringLiteral("cdConfigFormularioLote"), QString::number(secao + 1)}, {QStringLiteral("cdModelo"), modelo}});
        }
    }
    escopo.Commit();
}

// With all nine sections ticked and 10 tasks, usado is 41.99 + 63.56 + 64 = 169.55; the remaining
// 126.45 holds 20 whole lines of 6.085, and the result is 18. A long task list can make the result
// negative.
int LinhasDisponiveisFormLote(const std::array<bool, SecoesFormLote>& marcado, int numeroTarefas) {
    // millimetres of an A4 page: header and margins, each block's title, each task line
    double usado = 29.99 + 12;
    if (marcado[0]) usado += 8 + numeroTarefas * 5.556;
    for (int secao = 1; secao < SecoesFormLote; ++secao)
        if (marcado[secao]) usado += 8;
    return int(std::trunc((296 - usado) / 6.085)) - 2;
}

// The counts are added whether or not their section is ticked; the default counts give 1 + 21 =
// 22.
int LinhasUtilizadasFormLote(const std::array<int, SecoesLinhasFormLote>& linhas) {
    int total = 1;
    for (int n : linhas) total += n;
    return total;
}
