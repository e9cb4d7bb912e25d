/*
 * Rewrites names stored in the database in the language the program works in. TraduzBanco settles
 * the language, asks PrecisaTraduzir whether there is work unless told to run regardless, calls
 * TraduzTudo and then records the language number in emrConfig. TraduzTudo goes through the tables
 * inside one transaction, and several steps catch their own errors so that one table's failure
 * doesn't stop the others. AjustaPaisEstados works under its own savepoint and matches the stored
 * states to a fixed list before it writes them. Progress and errors both travel through the log
 * callback.
 */
#include "maintenance/TraducaoBanco.h"

#include "core/db/AtualizacaoBanco.h"
#include "core/db/ColunasTexto.h"
#include "core/db/EscopoSavepoint.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/GeradoresChave.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/Versao.h"
#include "data/herd/mrCustomSQL.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <span>
#include <utility>
#include <vector>

// Loading from this constructor's body, rather than from the base one, means that a virtual call
// made on the way reaches TQuillet's DeveTraduzir.
TQuillet::TQuillet(IIdiomaPtr idioma, const QString& arquivo) : TControlerTraducao(std::move(idioma), arquivo) {
    CarregaTraducoes();
}

// Asked of the disk at each call, so a file that appears or goes away later changes the answer.
bool TQuillet::DeveTraduzir() const { return QFileInfo::exists(GetNomeArquivo()); }

namespace {

// EvdErro carries its own QString message; from another exception only what() is available, read
// as UTF-8. The cast is made on a pointer, so a different type gives null instead of throwing.
QString mensagem(const std::exception& e) {
    if (const auto* b = dynamic_cast<const EvdErro*>(&e)) return b->Mensagem();
    return QString::fromUtf8(e.what());
}

// Both valor and valorChave enter the statement as SQL, so a text has to be quoted with TextoSQL
// by the caller.
void escreve(TvdConnection& c, const QString& tabela, const QString& campo, const QString& valor, const QString& chave,
             const QString& valorChave) {
    TvdQuery q(&c);
    vdCustomSQL.SQLUpdate(q, tabela, {{campo, valor}}, {{chave, valorChave}});
}

// For plain text and a numeric key: quotes the text and hands over to the overload above. The type
// of the last argument picks the overload, so an int code must not be turned into a QString with
// an unquoted text beside it.
void escreve(TvdConnection& c, const QString& tabela, const QString& campo, const QString& texto, const QString& chave, int codigo) {
    escreve(c, tabela, campo, TextoSQL(texto), chave, QString::number(codigo));
}

// One family of rows whose names are found by number. The prefix starts the key in the language
// file and is also the fallback given to Executar; tabela, campo and chave say where the result is
// written.
struct TNumerado {
    const char* prefixo;
    const char* tabela;
    // Longest text written, in characters; CICLO builds its value without it.
    int largura;
    // Both ends are included, and each number is at once the row's code and the number in the key.
    int primeiro, ultimo;
    const char* campo;
    const char* chave;
};

const TNumerado kNumerados[] = {
    {"CONTA", "evdConta", 30, 0, 16, "nmConta", "cdConta"},
    {"CAUSA", "emrCausa", 60, 1, 42, "nmCausa", "cdCausa"},
    {"GRUPOCONTA", "evdGrupoConta", 30, 1, 18, "nmGrupoConta", "cdGrupoConta"},
    {"CICLO", "emrEstoqueMatrizSituacaoIdeal", 50, 0, 7, "Ciclo", "cdEstoqueMatrizSituacaoIdeal"},
    {"TAREFA", "emrTarefaPlanilhaTrabalho", 60, 1, 13, "nmTarefa", "cdTarefaPlanilhaTrabalho"},
    {"UNIDADE", "emrUnidade", 30, 1, 6, "nmUnidade", "cdUnidade"},
};

// The try surrounds the whole loop: an error ends this family with a log line, and the caller goes
// on to the next one. Rows written before the error stay in the open transaction.
void traduzNumerados(TvdConnection& c, TControlerTraducao& t, const TNumerado& n, const TLogTraducao& log) {
    const QString prefixo = QString::fromLatin1(n.prefixo);
    try {
        for (int i = n.primeiro; i <= n.ultimo; ++i) {
            // The number is padded to two digits: CAUSA with 7 looks for CAUSA_07, with 42 for
            // CAUSA_42.
            const QString chave = prefixo + QLatin1Char('_') + QString::number(i).rightJustified(2, QLatin1Char('0'));
            const QString texto = t.Executar(prefixo, chave);
            // Getting the prefix back means that the key had no translation; the row then keeps
            // its present name instead of becoming "CAUSA".
            if (texto.isEmpty() || texto == prefixo) continue;
            QString valor;
            // Cycle names carry their number: with the text "Ciclo", code 3 becomes "Ciclo 3" and
            // code 7, the last, "> Ciclo 7".
            if (prefixo == QLatin1String("CICLO"))
                valor = (i == 7 ? QStringLiteral("> ") : QString()) + texto + QLatin1Char(' ') + QString::number(i);
            else
                valor = texto.left(n.largura);
            escreve(c, QString::fromLatin1(n.tabela), QString::fromLatin1(n.campo), valor, QString::fromLatin1(n.chave), i);
            log(prefixo + QLatin1Char(' ') + QString::number(i) + QStringLiteral(": ") + texto);
        }
    } catch (const std::exception& e) {
        log(prefixo + QStringLiteral(": ") + mensagem(e));
    }
}

// Each row's name looked up by its own text; a translation longer than the column is cut
// one short of it.
void traduzPorTexto(TvdConnection& c, TControlerTraducao& t, const QString& tabela, const QString& chave, int largura,
                    const QString& campo, const TLogTraducao& log) {
    try {
        TvdQuery q(&c);
        q.SQL() << QStringLiteral("SELECT ") + chave + QStringLiteral(", ") + campo + QStringLiteral(" FROM ") + tabela +
                       QStringLiteral(" WHERE ") + campo + QStringLiteral(" IS NOT NULL");
        q.Open();
        std::vector<std::pair<qint64, QString>> linhas;
        // All rows are read into memory first, so the updates below don't change the table while
        // the query is still walking through it.
        for (q.First(); !q.Eof(); q.Next()) linhas.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString());
        for (const auto& [codigo, nome] : linhas) {
            if (nome.isEmpty()) continue;
            QString texto = t.Executar(nome, QString());
            // With a width of 30, a text of 30 characters is kept whole and one of 31 is cut to
            // 29.
            if (texto.size() > largura) texto = texto.left(largura - 1);
            // Compared after the cut. A difference in letter case alone counts as no change, so
            // the stored capitals survive.
            if (texto.isEmpty() || texto.compare(nome, Qt::CaseInsensitive) == 0) continue;
            escreve(c, tabela, campo, TextoSQL(texto), chave, QString::number(codigo));
        }
    } catch (const std::exception& e) {
        log(tabela + QStringLiteral(": ") + mensagem(e));
    }
}

// The first occurrence (letter case counts) of `de` in each description becomes `para`.
void substituiTexto(TvdConnection& c, const QString& de, const QString& para) {
    TvdQuery q(&c);
    // DISTINCT is enough because the update below finds its rows by the old text: one statement
    // changes all the rows that share it. The texts are collected before the first update.
    q.SQL() << QStringLiteral("SELECT DISTINCT descricao FROM evdConfigIntervalo WHERE descricao IS NOT NULL");
    q.Open();
    QStringList textos;
    for (q.First(); !q.Eof(); q.Next()) textos << q.Fields(0).AsString();
    for (const QString& antigo : textos) {
        const int pos = antigo.indexOf(de);
        if (pos < 0) continue;
        QString novo = antigo;
        novo.replace(pos, de.size(), para);
        TvdQuery u(&c);
        vdCustomSQL.SQLUpdate(u, QStringLiteral("evdConfigIntervalo"), {{QStringLiteral("descricao"), TextoSQL(novo)}},
                              {{QStringLiteral("descricao"), TextoSQL(antigo)}});
    }
}

// One state of the fixed lists. The code is the one preferred for a new row, not a binding one; an
// existing row is recognised by its abbreviation and may keep another code.
struct TEstado {
    int codigo;
    const char* nome;
    const char* sigla;
};

const TEstado kEstadosBrasil[] = {
    {1, "Santa Catarina", "SC"},   {2, "Rio Grande do Sul", "RS"}, {3, "Paraná", "PR"},
    {4, "São Paulo", "SP"},        {5, "Rio de Janeiro", "RJ"},    {6, "Minas Gerais", "MG"},
    {7, "Espírito Santo", "ES"},   {8, "Mato Grosso do Sul", "MS"}, {9, "Mato Grosso", "MT"},
    {10, "Goiás", "GO"},           {11, "Tocantis", "TO"},         {12, "Distrito Federal", "DF"},
    {13, "Bahía", "BA"},           {14, "Sergipe", "SE"},          {15, "Alagoas", "AL"},
    {16, "Pernambuco", "PE"},      {17, "Paraíba", "PB"},          {18, "Rio Grande do Norte", "RN"},
    {19, "Ceará", "CE"},           {20, "Piauí", "PI"},            {21, "Maranhão", "MA"},
    {22, "Pará", "PA"},            {23, "Rondônia", "RO"},         {24, "Roraima", "RR"},
    {25, "Amapá", "AP"},           {26, "Amazonas", "AM"},         {27, "Acre", "AC"},
};

// Codes and abbreviations overlap with the Brazilian list: SC is Santa Cruz with 19 here and Santa
// Catarina with 1 there. Abbreviations are therefore matched only while the country stays the
// same.
const TEstado kProvinciasArgentina[] = {
    {1, "Buenos Aires", "BA"},  {2, "Catamarca", "CA"},   {3, "Chaco", "CC"},        {4, "Chubut", "CB"},
    {5, "Córdoba", "CD"},       {6, "Corrientes", "CE"},  {7, "Entre Ríos", "ER"},   {8, "Formosa", "FO"},
    {9, "Jujuy", "JU"},         {10, "La Pampa", "LP"},   {11, "La Rioja", "LR"},    {12, "Mendoza", "ME"},
    {13, "Misiones", "MI"},     {14, "Neuquén", "NE"},    {15, "Río Negro", "RN"},   {16, "Salta", "ST"},
    {17, "San Juan", "SJ"},     {18, "San Luis", "SL"},   {19, "Santa Cruz", "SC"},  {20, "Santa Fe", "SF"},
    {21, "Santiago del Estero", "SE"},
    {22, "Tierra del Fuego, Antártida e Islas del Atlántico Sur", "TF"},
    {23, "Tucumán", "TU"},
};

// A name cut to the column's width (the engine would refuse the longer text).
QString cabeNaColuna(TvdConnection& c, const QString& tabela, const QString& coluna, const QString& texto) {
    // A width of zero or less switches the cut off. Only a cut text is trimmed, to drop a blank
    // left at its new end.
    const int largura = TamanhoColunaTexto(c, tabela, coluna);
    return largura > 0 && texto.size() > largura ? texto.left(largura).trimmed() : texto;
}

// First column of the first row; no row gives 0.
int inteiro(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql);
    const int v = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    return v;
}

// Works in a fixed order: write country 1, load the states and the codes in use, give each state
// of the list a row in two passes, delete the leftovers, then update or insert. The decisions are
// taken on linhas, usados, tomados and destino in memory, so these have to stay true to the tables
// while the writes go on.
void ajustaPaisEstados(TvdConnection& c, const QString& nomePais, std::span<const TEstado> lista, bool argentina) {
    struct TLinha {
        QString sigla;
        int cdPais;
    };
    const QString pais = cabeNaColuna(c, QStringLiteral("evdPais"), QStringLiteral("nmPais"), nomePais);
    QString paisAntes;
    bool temPais = false;
    {
        // The old name has to be read before the update below replaces it: it alone tells whether
        // the country is changing.
        QSqlQuery q = c.Executa(QStringLiteral("SELECT nmPais FROM evdPais WHERE cdPais = 1"));
        if (q.next()) {
            temPais = true;
            paisAntes = q.value(0).toString();
        }
        q.finish();
    }
    // A state keeps its code under the same country: "BRASIL" and "Brasil" are one country.
    const bool mesmoPais = temPais && EliminarCaracteres(paisAntes).compare(EliminarCaracteres(pais), Qt::CaseInsensitive) == 0;
    TvdQuery q(&c);
    if (temPais)
        vdCustomSQL.SQLUpdate(q, QStringLiteral("evdPais"), {{QStringLiteral("nmPais"), TextoSQL(pais)}},
                              {{QStringLiteral("cdPais"), QStringLiteral("1")}});
    else
        vdCustomSQL.SQLInsert(q, QStringLiteral("evdPais"),
                              TCamposSQL{{QStringLiteral("cdPais"), QStringLiteral("1")}, {QStringLiteral("nmPais"), TextoSQL(pais)}});
    // Key 1 was written by hand, so the generator has to catch up or a later country could be
    // given the same key.
    if (!temPais) mrSQLFirebird.AlcancaMaiorChave(q, QStringLiteral("evdPais"), QStringLiteral("cdPais"));
    // Has to run before usados is filled: a state whose last municipalities go here then counts as
    // unused and its row can be rewritten or deleted.
    if (argentina)
        c.ExecutaComando(QStringLiteral(
            "DELETE FROM evdMunicipio M WHERE M.CEPPADRAO = '88000'"
            " AND NOT EXISTS (SELECT 1 FROM evdEntidade E WHERE E.cdMunicipio = M.cdMunicipio)"
            " AND NOT EXISTS (SELECT 1 FROM emrEmpresa G WHERE G.cdMunicipio = M.cdMunicipio)"));

    QHash<int, TLinha> linhas;  // every state, of any country
    {
        // Abbreviations are trimmed and put in capitals because the comparison with the list below
        // is exact.
        QSqlQuery l = c.Executa(QStringLiteral("SELECT cdUF, Sigla, cdPais FROM evdUF"));
        while (l.next()) linhas.insert(l.value(0).toInt(), {l.value(1).toString().trimmed().toUpper(), l.value(2).toInt()});
        l.finish();
    }
    QSet<int> usados;  // states some municipality is in
    {
        QSqlQuery u = c.Executa(QStringLiteral("SELECT DISTINCT cdUF FROM evdMunicipio WHERE cdUF IS NOT NULL"));
        while (u.next()) usados.insert(u.value(0).toInt());
        u.finish();
    }

    std::vector<int> destino(lista.size(), 0);  // the row each state of the list is written into; 0: a new one
    // Rows already given to a state of the list, so that no two states are written into the same
    // one.
    QSet<int> tomados;
    // A row can be given away if it exists, belongs to country 1 and isn't taken yet. A code held
    // by another country's state is never free.
    auto livre = [&](int codigo) { return linhas.contains(codigo) && linhas.value(codigo).cdPais == 1 && !tomados.contains(codigo); };
    // First pass, by abbreviation. Under a changed country the same letters stand for another
    // state, so the pass is left out.
    if (mesmoPais) {
        QList<int> codigos = linhas.keys();
        // A hash gives its keys in no fixed order; sorted, the lowest code wins when several rows
        // carry the abbreviation.
        std::sort(codigos.begin(), codigos.end());
        for (size_t i = 0; i < lista.size(); ++i) {
            const QString sigla = QString::fromLatin1(lista[i].sigla);
            // Of two rows with the abbreviation, the one with the list's code.
            int achado = livre(lista[i].codigo) && linhas.value(lista[i].codigo).sigla == sigla ? lista[i].codigo : 0;
            // If SC is stored under code 40 only, Santa Catarina is written into row 40 and not
            // into row 1, so the municipalities that point to 40 stay in the same state.
            for (int k = 0; !achado && k < codigos.size(); ++k)
                if (livre(codigos[k]) && linhas.value(codigos[k]).sigla == sigla) achado = codigos[k];
            if (!achado) continue;
            destino[i] = achado;
            tomados.insert(achado);
        }
    }
    // Second pass, by code, for states still without a row. It comes after the first so that it
    // can't take a row that another state of the list matches by abbreviation. A row in use is
    // left alone, since rewriting it would move its municipalities to a different state.
    for (size_t i = 0; i < lista.size(); ++i)
        if (!destino[i] && livre(lista[i].codigo) && !usados.contains(lista[i].codigo)) {
            destino[i] = lista[i].codigo;
            tomados.insert(lista[i].codigo);
        }

    // What the list no longer holds goes, unless a municipality is in it.
    QList<int> sobras;
    // Codes are only collected here, because removing from linhas during the walk would invalidate
    // the iterator.
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
        if (it->cdPais == 1 && !tomados.contains(it.key()) && !usados.contains(it.key())) sobras << it.key();
    for (int codigo : sobras) {
        vdCustomSQL.SQLDelete(q, QStringLiteral("evdUF"), {{QStringLiteral("cdUF"), QString::number(codigo)}});
        linhas.remove(codigo);
    }

    // The columns shared by update and insert. cdUF isn't among them: an update keeps the row's
    // code and an insert puts it in front.
    auto campos = [&](const TEstado& e) {
        return TCamposSQL{{QStringLiteral("cdPais"), QStringLiteral("1")},
                          {QStringLiteral("nmUF"), TextoSQL(cabeNaColuna(c, QStringLiteral("evdUF"), QStringLiteral("nmUF"),
                                                                         QString::fromUtf8(e.nome)))},
                          {QStringLiteral("Sigla"), TextoSQL(QString::fromLatin1(e.sigla))}};
    };
    // States whose own code belongs to a row that must stay, such as one in use or one of another
    // country. They wait until the generator has been moved past the codes written by hand.
    std::vector<size_t> semCodigo;
    for (size_t i = 0; i < lista.size(); ++i) {
        if (destino[i]) {
            vdCustomSQL.SQLUpdate(q, QStringLiteral("evdUF"), campos(lista[i]), {{QStringLiteral("cdUF"), QString::number(destino[i])}});
        } else if (!linhas.contains(lista[i].codigo)) {
            vdCustomSQL.SQLInsert(q, QStringLiteral("evdUF"),
                                  TCamposSQL{{QStringLiteral("cdUF"), QString::number(lista[i].codigo)}} + campos(lista[i]));
            linhas.insert(lista[i].codigo, {QString::fromLatin1(lista[i].sigla), 1});
        } else {
            semCodigo.push_back(i);
        }
    }
    // The codes written by hand stay behind the generator, so the next state registered gets a free one.
    mrSQLFirebird.AlcancaMaiorChave(q, QStringLiteral("evdUF"), QStringLiteral("cdUF"));
    for (size_t i : semCodigo) {
        // RDB$DATABASE has a single row, so the select steps the generator exactly once. Drawn
        // before the adjustment above, the number could be a code inserted a moment ago.
        const int codigo = inteiro(c, QStringLiteral("SELECT GEN_ID(") + NomeGeradorTabela(QStringLiteral("evdUF")) +
                                          QStringLiteral(", 1) FROM RDB$DATABASE"));
        vdCustomSQL.SQLInsert(q, QStringLiteral("evdUF"), TCamposSQL{{QStringLiteral("cdUF"), QString::number(codigo)}} + campos(lista[i]));
    }
}

}  // namespace

void AjustaPaisEstados(TvdConnection& conexao, const QString& idioma) {
    // Only the first character decides, so "10" counts as 1 and changes nothing. An empty language
    // gives a null character, which matches neither case.
    const QChar primeiro = idioma.isEmpty() ? QChar() : idioma.at(0);
    if (primeiro != QLatin1Char('0') && primeiro != QLatin1Char('6')) return;
    // A savepoint and not a transaction, because TraduzTudo calls this with its own transaction
    // open: undoing the states must not undo the texts already translated.
    TEscopoSavepoint escopo(conexao, QStringLiteral("PAIS_ESTADOS"));
    if (primeiro == QLatin1Char('0')) ajustaPaisEstados(conexao, QStringLiteral("Brasil"), kEstadosBrasil, false);
    else ajustaPaisEstados(conexao, QStringLiteral("Argentina"), kProvinciasArgentina, true);
    escopo.Commit();
}

bool PrecisaTraduzir(TvdConnection& conexao, const QString& idioma, const QString& versaoPrograma) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT flIdioma, flquillet FROM emrConfig");
    q.Open();
    // A missing row or a NULL becomes an empty text, which differs from each language number, so a
    // database never marked is translated. Read as an integer, the NULL could pass for 0, which is
    // Portuguese.
    const QString gravado = q.IsEmpty() || q.Fields(0).IsNull() ? QString() : QString::number(q.Fields(0).AsInteger());
    const QString pendente = q.IsEmpty() ? QString() : q.Fields(1).AsString().trimmed().toUpper();
    // As a version number: compared as text, "10.1" would sort before "2.10".
    return idioma != gravado || RetornaNumeroVersao(versaoPrograma) < RetornaNumeroVersao(QStringLiteral("2.10")) ||
           pendente == QLatin1String("S");
}

void TraduzTudo(TvdConnection& conexao, TControlerTraducao& t, const QString& idioma, const TOpcoesTraducaoBanco& opcoes,
                const TLogTraducao& logDado) {
    // Lets the steps log without a test each time; calling an empty std::function would throw.
    const TLogTraducao log = [&](const QString& linha) {
        if (logDado) logDado(linha);
    };
    TEscopoTransacao escopo(conexao);
    try {
        log(QStringLiteral("Prepara arquivos tradução..."));
        {
            TvdQuery q(&conexao);
            q.SQL() << QStringLiteral("SELECT nmEntidade FROM evdEntidade WHERE cdEntidade = 0");
            q.Open();
            const QString nome = q.IsEmpty() ? QString() : q.Fields(0).AsString();
            QString semE = nome;
            // Only the first & goes: "A&B" becomes "AB". The row is written only if something
            // changed and some text is left.
            if (const int pos = semE.indexOf(QLatin1Char('&')); pos >= 0) semE.remove(pos, 1);
            if (!semE.isEmpty() && semE != nome)
                escreve(conexao, QStringLiteral("evdEntidade"), QStringLiteral("nmEntidade"), semE, QStringLiteral("cdEntidade"), 0);
            log(QStringLiteral("ENTIDADE 0: ") + semE);
        }

        // The position is the phase code, so the order can't change: index 4, CRECHE, is written
        // to cdFase 4. The phase's name serves as the fallback beside these keys.
        static const char* const chavesFase[] = {"PLANTEL REPRODUTIVO", "GESTACAO", "MATERNIDADE", "PRE-CRECHE", "CRECHE",
                                                 "RECRIA", "TERMINACAO", "LEITOES DESCLASSIFICADOS", "AVALIACAO"};
        for (int fase = 0; fase <= 8; ++fase) {
            const QString nome = opcoes.nomeFase ? opcoes.nomeFase(fase) : RetornaNomeFase(fase);
            const QString texto = t.Executar(nome, QString::fromLatin1(chavesFase[fase]));
            escreve(conexao, QStringLiteral("emrFase"), QStringLiteral("nmFase"), texto, QStringLiteral("cdFase"), fase);
            log(QStringLiteral("FASE ") + QString::number(fase) + QStringLiteral(": ") + texto);
        }

        // Fixed lots have negative codes. Where the second text is null, the Portuguese name
        // itself is the key; -2000 and -2001 share one name and one key.
        const std::pair<int, std::pair<const char*, const char*>> lotes[] = {
            {-1, {"HOSPITAL", "LOTE_HOSPITAL"}},
            {-2, {"HOSPITAL DA MATERNIDADE", nullptr}},
            {-3, {"HOSPITAL DA PRÉ-CRECHE", nullptr}},
            {-4, {"HOSPITAL DA CRECHE", nullptr}},
            {-5, {"HOSPITAL DA RECRIA", nullptr}},
            {-6, {"HOSPITAL DA TERMINAÇÃO", nullptr}},
            {-1001, {"AVALIAÇÃO", "LOTE_AVALIACAO"}},
            {-2000, {"DESCLASSIFICADOS", "LOTE_DESCLASSIFICADOS"}},
            {-2001, {"DESCLASSIFICADOS", "LOTE_DESCLASSIFICADOS"}},
        };
        for (const auto& [codigo, par] : lotes) {
            const QString texto = QString::fromUtf8(par.first);
            const QString chave = par.second ? QString::fromLatin1(par.second) : texto;
            escreve(conexao, QStringLiteral("emrLote"), QStringLiteral("nmLote"), t.Executar(texto, chave), QStringLiteral("cdLote"),
                    codigo);
        }
        log(QStringLiteral("LOTES"));

        // Type 6 is left out because its text depends on what is stored, and is handled after the
        // loop.
        std::vector<std::pair<int, const char*>> ocorrencias = {
            {1, "MORTE"}, {2, "DESCARTE"}, {3, "REPETIÇÃO DE CIO"}, {4, "ABORTO"}, {5, "CIO DE MARRÃ"}};
        if (opcoes.falsaPrenhez) ocorrencias.emplace_back(7, "FALSA PRENHEZ");
        for (const auto& [codigo, nome] : ocorrencias) {
            const QString texto = QString::fromUtf8(nome);
            escreve(conexao, QStringLiteral("emrTipoOcorrencia"), QStringLiteral("nmTipoOcorrencia"), t.Executar(texto, texto),
                    QStringLiteral("cdTipoOcorrencia"), codigo);
        }
        {
            // Row 6 is the block where the farm named it so, the declassification otherwise.
            TvdQuery q(&conexao);
            q.SQL() << QStringLiteral("SELECT nmTipoOcorrencia FROM emrTipoOcorrencia WHERE cdTipoOcorrencia = 6");
            q.Open();
            // Read before the row is overwritten, ignoring outer blanks and letter case.
            const bool bloqueio = !q.IsEmpty() && q.Fields(0).AsString().trimmed().toUpper() == QLatin1String("BLOQUEIO");
            const QString texto = bloqueio ? QStringLiteral("BLOQUEIO") : QStringLiteral("DESCLASSIFICAÇÃO");
            const QString chave = bloqueio ? QStringLiteral("BLOQUEIO") : QStringLiteral("DESCLASSIFICACAO");
            escreve(conexao, QStringLiteral("emrTipoOcorrencia"), QStringLiteral("nmTipoOcorrencia"), t.Executar(texto, chave),
                    QStringLiteral("cdTipoOcorrencia"), 6);
        }
        log(QStringLiteral("TIPOS DE OCORRÊNCIA"));

        // An error here costs only the farrowing types. One in the phases, lots or occurrences
        // above has no catch of its own and ends the run in the outer one.
        try {
            const char* const partos[] = {"NORMAL", "INDUZIDO", "DISTÓCICO", "PREMATURO", "PREMATURO E DISTÓCICO",
                                          "INDUZIDO E DISTÓCICO"};
            for (int i = 0; i < 6; ++i) {
                const QString texto = QString::fromUtf8(partos[i]);
                // Codes start at 1: NORMAL, at index 0, is row 1.
                escreve(conexao, QStringLiteral("emrTipoParto"), QStringLiteral("nmTipoParto"), t.Executar(texto, texto),
                        QStringLiteral("cdTipoParto"), i + 1);
            }
            log(QStringLiteral("TIPOS DE PARTO"));
        } catch (const std::exception& e) {
            log(QStringLiteral("TIPOS DE PARTO: ") + mensagem(e));
        }

        for (const TNumerado& n : kNumerados) traduzNumerados(conexao, t, n, log);

        if (opcoes.porTexto) {
            traduzPorTexto(conexao, t, QStringLiteral("EFABGRUPOINGREDIENTE"), QStringLiteral("CDGRUPOINGREDIENTE"), 30,
                           QStringLiteral("NMGRUPOINGREDIENTE"), log);
            traduzPorTexto(conexao, t, QStringLiteral("EFABGRUPORACAO"), QStringLiteral("CDGRUPORACAO"), 30,
                           QStringLiteral("NMGRUPORACAO"), log);
            // The same table is gone through twice because each call handles one column, with its
            // own width: 30 for the name, 10 for the unit.
            traduzPorTexto(conexao, t, QStringLiteral("EMRTAREFATIPOANIMAL"), QStringLiteral("CDTAREFATIPOANIMAL"), 30,
                           QStringLiteral("NMINTERVALO"), log);
            traduzPorTexto(conexao, t, QStringLiteral("EMRTAREFATIPOANIMAL"), QStringLiteral("CDTAREFATIPOANIMAL"), 10,
                           QStringLiteral("UNIDADE"), log);
        }

        if (opcoes.textosIntervalo) {
            try {
                bool ok = false;
                const int n = idioma.toInt(&ok);
                // A language that isn't a number is not Spanish, and unless it is "0" the
                // descriptions stay as they are.
                const bool espanhol = ok && opcoes.intervalosEspanhol.contains(n);
                // Read left to right for Spanish and right to left for Portuguese. Each pair reads
                // the table anew, so changes add up: "Abaixo de 5 dias" becomes "Menos de 5 dias"
                // and then "Menos de 5 días".
                const std::pair<const char*, const char*> trocas[] = {{"Abaixo de", "Menos de"}, {"Acima de", "Más de"}, {"dias", "días"}};
                for (const auto& [pt, es] : trocas) {
                    if (espanhol) substituiTexto(conexao, QString::fromUtf8(pt), QString::fromUtf8(es));
                    else if (idioma == QLatin1String("0")) substituiTexto(conexao, QString::fromUtf8(es), QString::fromUtf8(pt));
                }
            } catch (const std::exception& e) {
                // Rethrown, the error reaches the outer catch, so neither the country step nor the
                // flag update is carried out.
                if (!opcoes.segueAposErroIntervalo) throw;
                log(QStringLiteral("evdConfigIntervalo: ") + mensagem(e));
            }
        }

        if (opcoes.paisEstados) {
            // By the time the catch runs, the savepoint scope has been left without its Commit, so
            // the rest can be committed without half-written states.
            try {
                AjustaPaisEstados(conexao, idioma);
            } catch (const std::exception& e) {
                log(QStringLiteral("evdUF: ") + mensagem(e));
            }
        }

        log(QStringLiteral("* * * *  TRADUÇÃO FINALIZADA * * * *"));
        // Written in the same transaction as the texts and as the last step, so an error that ends
        // the run leaves the request standing.
        if (opcoes.marcaTraduzido) {
            TvdQuery q(&conexao);
            vdCustomSQL.SQLUpdate(q, QStringLiteral("emrConfig"), {{QStringLiteral("FLQUILLET"), QStringLiteral("'N'")}}, {});
        }
    } catch (const std::exception& e) {
        log(QStringLiteral("* * * *  Erro: ") + mensagem(e) + QStringLiteral("TRADUÇÃO FINALIZADA * * * *"));
    }
    // Reached after a logged error too: what was written before it is kept.
    escopo.Commit();
}

bool TraduzBanco(TvdConnection& conexao, const TParametrosTraducaoBanco& p, const TLogTraducao& logDado) {
    // Each line goes to the SQL log even if the caller gave no callback.
    const TLogTraducao log = [&](const QString& linha) {
        GravaLogSQL(QStringLiteral("Tradução do banco: ") + linha);
        if (logDado) logDado(linha);
    };
    try {
        IIdiomaPtr idioma = p.idioma;
        if (!idioma) idioma = oTraducao ? oTraducao->Idioma() : TFabricaIdioma::GetInstance(GetTipoIdioma(GetIdiomaConfigurado()));
        TQuillet controle(idioma, p.arquivo);
        const QString numero = controle.GetFlag();
        // Returns before the check and before flIdioma is touched, so the login's own run still
        // sees its old number.
        if (p.sempre) {
            TraduzTudo(conexao, controle, numero, p.opcoes, log);
            return true;
        }
        const QString versao = p.versaoPrograma.isEmpty() ? NumeroReleasePrograma() : p.versaoPrograma;
        if (!PrecisaTraduzir(conexao, numero, versao)) return false;
        TraduzTudo(conexao, controle, numero, p.opcoes, log);
        // A second transaction, opened once TraduzTudo has closed its own. If this update fails,
        // flIdioma keeps its old number, and after a change of language the next call translates
        // again.
        TEscopoTransacao escopo(conexao);
        TvdQuery q(&conexao);
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrConfig"), {{QStringLiteral("flIdioma"), numero}}, {});
        escopo.Commit();
        return true;
    } catch (const std::exception& e) {
        // The caller gets false both for an error and for nothing to do; only the log tells them
        // apart.
        log(mensagem(e));
        return false;
    }
}
