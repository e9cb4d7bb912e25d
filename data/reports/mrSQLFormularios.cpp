// The worksheet queries (see mrSQLFormularios.h).
#include "data/reports/mrSQLFormularios.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoSavepoint.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/herd/Integradora.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ModelosFormularioLote.h"

#include <array>

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
QString calendario(const QString& x) { return s().GetSQLDataCalendario(x, ContextoGranja.TipoCalendario()); }

// Shared by the select methods here: the query is closed before its text is replaced, so a caller
// may pass one that is still open from an earlier worksheet.
void abre(TvdQuery& q, const QStringList& l) {
    q.Close();
    q.SQL() = l;
    q.Open();
}

// A whole number of days typed in the worksheet window; empty reads 0 (no bound).
int diasInformados(const QString& texto) {
    // Spaces around the number are accepted, so " 21 " reads 21, while "21d" raises an error that
    // shows the typed text. The sign is not checked.
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) throw EvdErro(Traduz(QStringLiteral("Número de dias inválido: \"%1\".")).arg(t));
    return n;
}

// A bound of the covering worksheet: anything that is no number reads 0.
int limiteOuZero(const QString& texto) {
    // Unlike diasInformados, a bad text raises no error here: "abc" and an empty field both give
    // 0, which the covering worksheet then treats as not filled in.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// ---- lot-worksheet models -------------------------------------------------------------------

struct TSecaoFormularioLote {
    // One section of the lot worksheet. grupo is the name stored in the table and chave the key
    // prefix in the INI file; the two differ for some sections (MorteLote is read under Morte), so
    // neither can replace the other. Index 0 of both arrays is phase 3 and index 3 is phase 6.
    int secao;
    const char* grupo;
    const char* chave;
    bool chaveLinhas;  // the section's line count may be set in the INI file
    std::array<QString, 4> visivel;  // phases 3 to 6
    std::array<int, 4> linhas;
};

std::array<TSecaoFormularioLote, 9> secoesPadrao() {
    // the worksheet screen's defaults: in the farm's last lot phase nobody moves on to a next
    // phase and one more line is sold
    const TModeloFormLote modelo = PadroesModelosFormLote(RetornaUltimaFaseLote())[0];
    // The order of this list matters: the loop below pairs position k with marcado[k] of the
    // model, so a section moved here would take the flags and line counts of another.
    std::array<TSecaoFormularioLote, 9> secoes{{{1, "Tarefas", "Tarefas", false, {}, {}},
                                                {2, "MorteLote", "Morte", true, {}, {}},
                                                {3, "TransfLote", "TransfLote", true, {}, {}},
                                                {4, "TransfFase", "TransfFase", true, {}, {}},
                                                {5, "Venda", "Venda", true, {}, {}},
                                                {6, "VacinaMedicamento", "VacinaMedicamento", true, {}, {}},
                                                {7, "Racao", "Racao", true, {}, {}},
                                                {8, "Acompanhamento", "Acompanhamento", true, {}, {}},
                                                {9, "Anotacores", "Anotacoes", true, {}, {}}}};
    for (int k = 0; k < 9; ++k)
        for (int i = 0; i < 4; ++i) {
            const TFaseModeloFormLote& f = modelo.Fase(i + 3);
            secoes[k].visivel[i] = f.marcado[k] ? QStringLiteral("S") : QStringLiteral("N");
            // The task section has no line count in the model, so its linhas array starts at the
            // second section: k = 4 (Venda) reads linhas[3], and k = 0 is set to 0 without
            // touching the array.
            secoes[k].linhas[i] = k == 0 ? 0 : f.linhas[k - 1];
        }
    return secoes;
}

// The model's section of Sistema.ini over the defaults; a missing or empty key, or a line
// count that is no number, keeps the default.
void aplicaIni(std::array<TSecaoFormularioLote, 9>& secoes, int modelo) {
    // Model 1 uses the plain section name and the others add their number, so model 2 is read from
    // FormLote2.
    const QString secaoIni = QStringLiteral("FormLote") + (modelo == 1 ? QString() : QString::number(modelo));
    TIniFile& ini = IniSistema();
    if (ini.ReadSection(secaoIni).isEmpty()) return;
    for (TSecaoFormularioLote& sec : secoes)
        for (int i = 0; i < 4; ++i) {
            const QString fase = QString::number(i + 3), chave = QString::fromLatin1(sec.chave);
            const QString visivel = ini.ReadString(secaoIni, chave + fase).trimmed();
            // Just the first letter counts, in upper case: "sim" is stored as "S". The letter
            // itself is not compared with S or N.
            if (!visivel.isEmpty()) sec.visivel[i] = visivel.left(1).toUpper();
            // The task section stops here, after its visibility flag, and so keeps its line count
            // of 0 whatever the INI file holds.
            if (!sec.chaveLinhas) continue;
            bool ok = false;
            const int linhas = ini.ReadString(secaoIni, QStringLiteral("nuLinhas") + chave + fase).trimmed().toInt(&ok);
            // A count of 0 is accepted and replaces the default; a negative one is ignored.
            if (ok && linhas >= 0) sec.linhas[i] = linhas;
        }
}

}  // namespace

// Joins the subselect of lactating sows to their farrowing, the deaths and the partial weanings,
// and filters by the age of the piglets. Both ages are parsed first, so an invalid text raises its
// error before the query is closed or changed.
void TmrSQLFormularios::RetornaFormularioDesmame(TvdQuery& query, const QString& idadeMinima, const QString& idadeMaxima,
                                                 const QString& ordem) {
    const int minimo = diasInformados(idadeMinima), maximo = diasInformados(idadeMaxima);
    const QString matriz = EhIntegradora(Integradoras::Galdren) ? s().RetornaIdentificacaoAnimal(QStringLiteral("ML"), QStringLiteral("ML"))
                                                                 : QStringLiteral("ML.ID1");
    // The cast cuts a fraction of the lactation goal, since whole days are added to the mean birth
    // date: 21.7 would add 21.
    const QString previsao = s().GetSQLDiasAdd(QStringLiteral("ML.dtMediaNascimento"), static_cast<int>(ContextoGranja.DiasLactacao_R));
    const QString mortos = QStringLiteral("COALESCE(MO.Mortes, 0)"), desmamados = QStringLiteral("COALESCE(DP.nuDesmamado, 0)");
    // Deaths and partial weanings come by left join and read 0 when the litter has none, so it
    // stays on the sheet. Example of the balance: 12 born alive + 2 received - 1 donated - 1 dead
    // - 3 already weaned gives 9. PrevisaoAux keeps the date itself beside Previsao, which is the
    // same date passed through the farm's calendar.
    QStringList l{QStringLiteral("SELECT ") + matriz + QStringLiteral(" AS Matriz,"),
                  QStringLiteral("NULL AS CampoAux1, ") + previsao + QStringLiteral(" AS PrevisaoAux, ") + calendario(previsao) +
                      QStringLiteral(" AS Previsao,"),
                  QStringLiteral("NULL AS CampoAux2, P.nuVivo AS Vivos, NULL AS CampoAux3, P.nuRecebido AS Rec,"),
                  QStringLiteral("NULL AS CampoAux4, P.nuDoado AS Doad, NULL AS CampoAux5, ") + mortos + QStringLiteral(" AS Mortos,"),
                  QStringLiteral("NULL AS CampoAux6, ") + desmamados + QStringLiteral(" AS JahDesm, NULL AS CampoAux7,"),
                  // a litter that never received or gave piglets has no count there, not an unknown balance
                  QStringLiteral("COALESCE(P.nuVivo, 0) + COALESCE(P.nuRecebido, 0) - COALESCE(P.nuDoado, 0) - ") + mortos +
                      QStringLiteral(" - ") + desmamados + QStringLiteral(" AS Saldo"),
                  QStringLiteral("FROM ") + s().RetornaSubconsultaMatrizesLactantes() + QStringLiteral(" AS ML"),
                  QStringLiteral("INNER JOIN emrParto AS P ON ML.cdParto = P.cdParto"),
                  QStringLiteral("LEFT JOIN ") + s().RetornaTabelaMortesPartos() + QStringLiteral(" AS MO ON P.cdParto = MO.cdParto"),
                  QStringLiteral("LEFT JOIN ") + s().RetornaTabelaDesmamesParciais() + QStringLiteral(" AS DP ON P.cdCobertura = DP.cdCobertura"),
                  QStringLiteral("WHERE ML.") + FiltroEmpresa()};
    // A bound of 0 adds no condition, so an empty field and a typed "0" behave alike.
    if (minimo != 0) l << QStringLiteral("AND ML.IdadeLeitoes >= ") + QString::number(minimo);
    if (maximo != 0) l << QStringLiteral("AND ML.IdadeLeitoes <= ") + QString::number(maximo);
    l << (ordem.trimmed() == QLatin1String("0") ? QStringLiteral("ORDER BY ML.IdadeLeitoes DESC, ML.Id1")
                                                : QStringLiteral("ORDER BY ML.Id1, ML.IdadeLeitoes DESC"));
    abre(query, l);
}

void TmrSQLFormularios::RetornaFormularioCobertura(TvdQuery& query, const QString& idadeMinimaMarra, const QString& idadeMaximaMarra,
                                                   const QString& diasMinimoVazia, const QString& diasMaximoVazia, const QString& ordem) {
    // These four numbers go into the SQL as integers, never as the typed text, so a bad entry
    // cannot break the statement.
    int idadeMinima = limiteOuZero(idadeMinimaMarra), idadeMaxima = limiteOuZero(idadeMaximaMarra);
    int diasMinimo = limiteOuZero(diasMinimoVazia), diasMaximo = limiteOuZero(diasMaximoVazia);
    // The wide default applies just when both ends are 0. With one end filled the other stays as
    // it is: a maximum of 240 alone gives 0 to 240.
    if (idadeMinima == 0 && idadeMaxima == 0) idadeMaxima = 2000;
    if (diasMinimo == 0 && diasMaximo == 0) diasMaximo = 2000;
    QStringList l;
    // Both branches must return Matriz and CicloRaca, so that the worksheet finds the same
    // columns. For this integrator the identification takes the place of ID1 and CicloRaca is left
    // NULL.
    if (EhIntegradora(Integradoras::Galdren))
        l << QStringLiteral("SELECT ") + s().RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("M")) +
                 QStringLiteral(" AS Matriz, NULL AS CicloRaca,");
    else
        l << QStringLiteral("SELECT M.ID1 AS Matriz, M.nmRaca || ' - ' || ") + s().TextoTraduzido(QStringLiteral("Ciclo")) +
                 QStringLiteral(" || ' ' || ") + s().GetSQLIntToStr(QStringLiteral("M.nuCiclos"), 3) + QStringLiteral(" AS CicloRaca,");
    // Days from birth to the current day; this is compared for gilts only, the animals with no
    // cycle yet.
    const QString idade = s().GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento"));
    // The minimum date stands for a sow with no weaning and is turned into NULL, so that it does
    // not print as a real date. The condition then splits the animals by nuCiclos: 0 is tested by
    // age, anything else by Dias, so an animal is held to one pair of bounds and not to both.
    l << QStringLiteral("IIF(M.DataUltimoDesmame = ") + s().GetSQLDataMinima() + QStringLiteral(", NULL, ") +
             calendario(QStringLiteral("M.DataUltimoDesmame")) + QStringLiteral(") AS UltDesmame")
      << QStringLiteral("FROM ") + s().RetornaSubconsultaMatrizesVazias() + QStringLiteral(" AS M") << QStringLiteral("WHERE M.") + FiltroEmpresa()
      << QStringLiteral("AND (((M.nuCiclos = 0) AND (") + idade + QStringLiteral(" BETWEEN ") + QString::number(idadeMinima) +
             QStringLiteral(" AND ") + QString::number(idadeMaxima) + QStringLiteral("))")
      << QStringLiteral("  OR ((M.nuCiclos <> 0) AND (M.Dias BETWEEN ") + QString::number(diasMinimo) + QStringLiteral(" AND ") +
             QString::number(diasMaximo) + QStringLiteral(")))")
      << (ordem.trimmed() == QLatin1String("0") ? QStringLiteral("ORDER BY M.nuCiclos DESC, M.Id1")
                                                : QStringLiteral("ORDER BY M.Id1, M.nuCiclos DESC"));
    abre(query, l);
}

// Reads the group table as it stands and sorts by its Ordem. The inner joins leave out a group
// entry whose animal is gone or has no breed, and the farm condition leaves out animals of other
// farms.
void TmrSQLFormularios::RetornaMarrasGrupoFormulario(TvdQuery& query) {
    abre(query, {QStringLiteral("SELECT ") + s().RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS Ident,"),
                 calendario(QStringLiteral("M.dtNascimento")) + QStringLiteral(" AS dtNascimento, R.nmRaca, M.PesoEntrada"),
                 QStringLiteral("FROM emrGrupoFormularioMarra AS G"), QStringLiteral("INNER JOIN emrMatriz AS M ON G.cdMarra = M.cdMatriz"),
                 QStringLiteral("INNER JOIN emrRaca AS R ON M.cdRaca = R.cdRaca"),
                 QStringLiteral("WHERE M.cdEmpresa = ") + TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa), QStringLiteral("ORDER BY G.Ordem")});
}

bool TmrSQLFormularios::InsereModelosFormularioLote(TvdQuery& query) {
    TvdConnection* conexao = query.Connection();
    // Raised outside the try block, so a query without connection reaches the caller as an
    // exception and not as a message with a false result.
    if (!conexao) throw EvdErro(QStringLiteral("A consulta não tem conexão com o banco de dados."));
    try {
        // The savepoint object lives inside the try block: when an insert throws, it is destroyed,
        // and the work undone, before the catch block shows the message.
        TEscopoSavepoint escopo(*conexao, QStringLiteral("MODELOS_FORMULARIO_LOTE"), QStringLiteral("InsereModelosFormularioLote"));
        // The models go in first because the section rows written afterwards refer to them through
        // cdModelo.
        for (int modelo = 1; modelo <= 3; ++modelo)
            s().SQLInsert(query, QStringLiteral("emrModeloFormularioLote"),
                          {{QStringLiteral("cdModelo"), QString::number(modelo)},
                           {QStringLiteral("nmModelo"), TextoSQL(QStringLiteral("Modelo %1").arg(modelo))}});
        for (int modelo = 1; modelo <= 3; ++modelo) {
            // Each model starts again from the defaults. Reusing the array would carry the INI
            // values of model 1 into models 2 and 3 wherever these have no key of their own.
            auto secoes = secoesPadrao();
            aplicaIni(secoes, modelo);
            for (const TSecaoFormularioLote& sec : secoes) {
                TCamposSQL campos{{QStringLiteral("cdConfigFormularioLote"), QString::number(sec.secao)},
                                  {QStringLiteral("cdModelo"), QString::number(modelo)},
                                  {QStringLiteral("stGrupo"), TextoSQL(QString::fromLatin1(sec.grupo))}};
                for (int i = 0; i < 4; ++i) {
                    const QString fase = QString::number(i + 3);
                    // Index i maps to the column suffix: i = 0 fills nuLinhas3 and flVisivel3, i =
                    // 3 fills nuLinhas6 and flVisivel6. Each of the 3 models gets 9 such rows, 27
                    // in all.
                    campos << TCampoSQL{QStringLiteral("nuLinhas") + fase, QString::number(sec.linhas[i])}
                           << TCampoSQL{QStringLiteral("flVisivel") + fase, TextoSQL(sec.visivel[i])};
                }
                s().SQLInsert(query, QStringLiteral("emrConfigFormularioLote"), campos);
            }
        }
        // Reached only after the last insert; leaving the scope earlier undoes the models together
        // with their sections.
        escopo.Commit();
        return true;
    } catch (const std::exception& e) {
        // undone above; without models the worksheets have nothing to print, so say why
        MensagemErro(Traduz(QStringLiteral("Não foi possível criar os modelos do formulário de lotes.\r\r%p")), {MensagemDaExcecao(e)});
        return false;
    }
}

void TmrSQLFormularios::RetornaTarefasFormulario(TvdQuery& query) {
    // The labels are translated and put in upper case before they become SQL literals, and both
    // get the same length of 60 so that the two results of the IIF below agree in type.
    const QString matriz = TmrCustomSQL::ComoTexto(s().getFormatedString(TraduzSemAtalho(QStringLiteral("Matriz")).toUpper()), 60);
    const QString leitoes = TmrCustomSQL::ComoTexto(s().getFormatedString(TraduzSemAtalho(QStringLiteral("LEITÕES")).toUpper()), 60);
    // One sow flag is enough to label the task as a sow task; with none it is labelled as a piglet
    // task. The sort tests the flags in turn, so a task flagged both lactating and pregnant sorts
    // as 2, and tasks without a sow flag come first as 1.
    abre(query, {QStringLiteral("SELECT T.nmTarefa,"),
                 QStringLiteral("IIF((T.flGestante = 'S') OR (T.flLactante = 'S') OR (T.flVazia = 'S'), ") + matriz + QStringLiteral(", ") + leitoes +
                     QStringLiteral(") AS TipoAnimal"),
                 QStringLiteral("FROM emrTarefaPlanilhaTrabalho AS T"),
                 QStringLiteral("WHERE ((T.flReproducao = 'S') OR (T.flMaternidade = 'S'))"),
                 QStringLiteral("AND T.cdTarefaPlanilhaTrabalho <> 11"),
                 QStringLiteral("ORDER BY IIF(T.flLactante = 'S', 2, IIF(T.flGestante = 'S', 3, IIF(T.flVazia = 'S', 4, 1))), T.nmTarefa")});
}

QString TmrSQLFormularios::RetornaCausasOcorrencia(TvdQuery& query, const QStringList& colunas, int tipoOcorrencia) {
    // Without a column the joined tests would leave empty parentheses in the WHERE clause, so an
    // empty list is refused up front.
    if (colunas.isEmpty()) throw EvdErro(QStringLiteral("Informe ao menos uma coluna de causa."));
    QStringList testes;
    // Column names cannot be passed as quoted values, so each one has to pass the identifier check
    // before it is joined into the text. The tests are linked by OR: a cause with one of the flags
    // qualifies.
    for (const QString& c : colunas) testes << QStringLiteral("(CA.") + ExigeIdentificadorSQL(c.trimmed()) + QStringLiteral(" = 'S')");
    abre(query, {QStringLiteral("SELECT CA.cdCausa, CA.nmCausa"),
                 QStringLiteral("FROM emrCausa AS CA INNER JOIN emrCausaOcorrencia AS CO ON CA.cdCausa = CO.cdCausa"),
                 QStringLiteral("WHERE CO.cdTipoOcorrencia = ") + QString::number(tipoOcorrencia), QStringLiteral("AND CA.flSituacao = 'A'"),
                 QStringLiteral("AND (") + testes.join(QStringLiteral(" OR ")) + QLatin1Char(')'), QStringLiteral("ORDER BY CA.nmCausa")});
    // The legend is built from the rows of the query opened just above, so this has to come after
    // abre; the query stays available to the caller as well.
    return TmrCustomSQL::RetornaLegendaCodigos(query);
}
