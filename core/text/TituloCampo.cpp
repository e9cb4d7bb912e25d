/*
 * Turns a column name into a readable Portuguese heading, and tells whether an existing heading is
 * only a raw column name. A name is cut to its last dotted part and looked up whole, then tried
 * against the two-letter prefixes, and as a last resort split into words. The steps depend on each
 * other's spelling: palavras lowers and accents the words, and feminina compares its list with
 * that result. The heading test keeps its own shorter prefix list, so a change to the prefix table
 * has to be weighed there too.
 */
#include "core/text/TituloCampo.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Whole names whose heading is not the prefix rule's.
const QHash<QString, QString>& nomesInteiros() {
    // Keys are in lower case because the caller lowers the name before the lookup. An entry here
    // wins over the prefix rule: flAtivo gives "Ativo", where the prefix would give "Indicador do
    // ativo".
    static const QHash<QString, QString> n = {
        {QStringLiteral("flsituacao"), QStringLiteral("Situação")},
        {QStringLiteral("flativo"), QStringLiteral("Ativo")},
        {QStringLiteral("id1"), QStringLiteral("Identificação")},
        {QStringLiteral("id2"), QStringLiteral("Identificação 2")},
        {QStringLiteral("codigo"), QStringLiteral("Código")},
        {QStringLiteral("nome"), QStringLiteral("Nome")},
        {QStringLiteral("descricao"), QStringLiteral("Descrição")},
        {QStringLiteral("situacao"), QStringLiteral("Situação")},
        {QStringLiteral("obs"), QStringLiteral("Observação")},
        {QStringLiteral("observacao"), QStringLiteral("Observação")},
        {QStringLiteral("nuciclos"), QStringLiteral("Ciclo")},
        {QStringLiteral("flsexo"), QStringLiteral("Sexo")},
        {QStringLiteral("data"), QStringLiteral("Data")},
        {QStringLiteral("numero"), QStringLiteral("Número")},
        {QStringLiteral("peso"), QStringLiteral("Peso")},
        {QStringLiteral("idade"), QStringLiteral("Idade")},
        {QStringLiteral("dias"), QStringLiteral("Dias")},
        {QStringLiteral("sgsexo"), QStringLiteral("Sexo")},
        {QStringLiteral("sguf"), QStringLiteral("UF")},
    };
    return n;
}

// The prefix is plain ASCII in lower case; the word is read as UTF-8 because of its accents.
struct TPrefixo {
    const char* prefixo;
    const char* palavra;
    bool emMaiusculas;  // also read in a name written all in capitals (no word starts so)
};

// All prefixes have two letters and none repeats, so at most one row matches a name and the row
// order has no effect. The flag is false where ordinary words begin the same way: with true for
// "da", DATANASC would become "Data do tanasc".
const TPrefixo kPrefixos[] = {
    {"cd", "Código", true},      {"nm", "Nome", true},        {"ds", "Descrição", true}, {"dt", "Data", true},
    {"hr", "Hora", true},        {"vl", "Valor", true},       {"qt", "Quantidade", true}, {"fl", "Indicador", false},
    {"tp", "Tipo", true},        {"sg", "Sigla", true},       {"nr", "Número", true},    {"pc", "Percentual", true},
    {"nu", "Número", false},     {"pe", "Peso", false},       {"hi", "Hora", false},     {"id", "Identificação", false},
    {"ob", "Observação", false}, {"da", "Data", false},
};

// Words of column names that carry accents in Portuguese.
const QHash<QString, QString>& acentos() {
    // Matched against whole lower-case words, so each inflected form needs its own entry, as
    // leitao and leitoes have.
    static const QHash<QString, QString> a = {
        {QStringLiteral("raca"), QStringLiteral("raça")},
        {QStringLiteral("leitoes"), QStringLiteral("leitões")},
        {QStringLiteral("leitao"), QStringLiteral("leitão")},
        {QStringLiteral("situacao"), QStringLiteral("situação")},
        {QStringLiteral("descricao"), QStringLiteral("descrição")},
        {QStringLiteral("observacao"), QStringLiteral("observação")},
        {QStringLiteral("municipio"), QStringLiteral("município")},
        {QStringLiteral("pais"), QStringLiteral("país")},
        {QStringLiteral("funcionario"), QStringLiteral("funcionário")},
        {QStringLiteral("usuario"), QStringLiteral("usuário")},
        {QStringLiteral("racao"), QStringLiteral("ração")},
        {QStringLiteral("instalacao"), QStringLiteral("instalação")},
        {QStringLiteral("codigo"), QStringLiteral("código")},
        {QStringLiteral("movimentacao"), QStringLiteral("movimentação")},
        {QStringLiteral("transferencia"), QStringLiteral("transferência")},
        {QStringLiteral("ocorrencia"), QStringLiteral("ocorrência")},
        {QStringLiteral("gestacao"), QStringLiteral("gestação")},
        {QStringLiteral("inicio"), QStringLiteral("início")},
        {QStringLiteral("previsao"), QStringLiteral("previsão")},
        {QStringLiteral("numero"), QStringLiteral("número")},
        {QStringLiteral("genetica"), QStringLiteral("genética")},
        {QStringLiteral("cobertura"), QStringLiteral("cobertura")},
        {QStringLiteral("saida"), QStringLiteral("saída")},
    };
    return a;
}

// Feminine nouns take "da", the others "do".
bool feminina(const QString& palavra) {
    // Entries must be spelled as palavras returns them, in lower case and with the accents from
    // acentos: "raca" here would miss, since the word arrives as "raça".
    static const QStringList femininas = {QStringLiteral("raça"), QStringLiteral("matriz"), QStringLiteral("causa"),
                                          QStringLiteral("sala"), QStringLiteral("vacina"), QStringLiteral("entidade"),
                                          QStringLiteral("nota"), QStringLiteral("fase"), QStringLiteral("granja"),
                                          QStringLiteral("empresa"), QStringLiteral("conta"), QStringLiteral("cobertura"),
                                          QStringLiteral("ração"), QStringLiteral("instalação"), QStringLiteral("localidade"),
                                          QStringLiteral("cidade"), QStringLiteral("operação"), QStringLiteral("data"),
                                          QStringLiteral("tarefa"), QStringLiteral("baia"), QStringLiteral("leitegada"),
                                          QStringLiteral("movimentação"), QStringLiteral("transferência"),
                                          QStringLiteral("ocorrência"), QStringLiteral("gestação"), QStringLiteral("genética"),
                                          QStringLiteral("planilha"), QStringLiteral("tabela"), QStringLiteral("unidade"),
                                          QStringLiteral("entrada"), QStringLiteral("saída"), QStringLiteral("venda"),
                                          QStringLiteral("compra"), QStringLiteral("morte"), QStringLiteral("abertura"),
                                          QStringLiteral("pesagem"), QStringLiteral("vacinação"), QStringLiteral("semana")};
    return femininas.contains(palavra);
}

// "PesoLeitegada" -> {"peso", "leitegada"}; an all-capital name stays one word.
QStringList palavras(const QString& resto) {
    QStringList r;
    QString atual;
    // In RACA every letter is a capital, so none can mark the start of a word; only underscores
    // and spaces split such a name.
    const bool tudoMaiusculo = resto == resto.toUpper();
    for (const QChar c : resto) {
        // Separators are dropped, and leading or repeated ones add no empty word: "_RACA" yields
        // the single word "raça".
        if (c == QLatin1Char('_') || c == QLatin1Char(' ')) {
            if (!atual.isEmpty()) r << atual;
            atual.clear();
            continue;
        }
        // A capital starts a new word only after a character that is not a capital, which keeps a
        // run of capitals together: CodigoCFOP gives "código" and "cfop".
        if (!tudoMaiusculo && c.isUpper() && !atual.isEmpty() && !atual.back().isUpper()) {
            r << atual;
            atual.clear();
        }
        atual += c;
    }
    if (!atual.isEmpty()) r << atual;
    // Lowering has to come before the accent lookup, whose keys are in lower case; a word without
    // an entry stays as it is.
    for (QString& p : r) {
        p = p.toLower();
        p = acentos().value(p, p);
    }
    return r;
}

}  // namespace

QString TituloPadraoCampo(const QString& campoOriginal) {
    QString campo = campoOriginal.trimmed();
    // "t.cdRaca" and "cdRaca AS x" name the same column.
    if (const int ponto = campo.lastIndexOf(QLatin1Char('.')); ponto >= 0) campo = campo.mid(ponto + 1);
    // Also reached by a name that ends in a dot, since nothing follows the last one.
    if (campo.isEmpty()) return campo;
    const QString chave = campo.toLower();
    // Comparing iterators from two calls works because nomesInteiros returns a reference to one
    // static table; returning it by value would break this.
    if (auto it = nomesInteiros().constFind(chave); it != nomesInteiros().constEnd()) return it.value();
    for (const TPrefixo& p : kPrefixos) {
        const QString pre = QString::fromLatin1(p.prefixo);
        // A name that is just the prefix is skipped, so the rest is never empty when its first
        // character is read below.
        if (!chave.startsWith(pre) || chave.size() <= pre.size()) continue;
        const QString resto = campo.mid(pre.size());
        // "cdRaca": the prefix is lower case and a capital starts the word; a name all in
        // capitals (CDRACA) has no visible boundary and is read so only for prefixes no word has.
        const bool fronteira = (resto.front().isUpper() && campo.front().isLower()) || (p.emMaiusculas && campo == campo.toUpper());
        // PesoLeitegada starts with "pe" but has no boundary there, so it falls through to the
        // plain word split and becomes "Peso leitegada".
        if (!fronteira) continue;
        const QStringList ps = palavras(resto);
        // Only separators followed the prefix: CD_ gives "Código".
        if (ps.isEmpty()) return QString::fromUtf8(p.palavra);
        // The first word alone picks the link, and a final "s" is tested before gender: qtLeitoes
        // gives "Quantidade de leitões", dtCobertura "Data da cobertura", nrLote "Número do lote".
        const QString& nucleo = ps.front();
        const QString ligacao = nucleo.endsWith(QLatin1Char('s')) ? QStringLiteral(" de ")
                                : feminina(nucleo)                 ? QStringLiteral(" da ")
                                                                   : QStringLiteral(" do ");
        return QString::fromUtf8(p.palavra) + ligacao + ps.join(QLatin1Char(' '));
    }
    // No whole name or prefix applied: loteOrigem becomes "Lote origem".
    QStringList ps = palavras(campo);
    QString r = ps.join(QLatin1Char(' '));
    // A name made only of underscores leaves no words, so there may be no first letter to raise.
    if (!r.isEmpty()) r[0] = r[0].toUpper();
    return r;
}

bool PareceNomeDeCampo(const QString& tituloOriginal, const QString& campo) {
    const QString titulo = tituloOriginal.trimmed();
    if (titulo.isEmpty()) return true;
    // Equality comes before the space and pattern tests, so it also catches names with no listed
    // prefix, such as the heading "peso" on the field Peso.
    if (!campo.isEmpty() && titulo.compare(campo.trimmed(), Qt::CaseInsensitive) == 0) return true;
    if (titulo.contains(QLatin1Char(' '))) return false;
    // A known prefix glued to the rest of the name, in any letter case.
    static const QRegularExpression nome(
        QStringLiteral("^(cd|nm|ds|dt|hr|vl|qt|nu|fl|tp|sg|nr|pc)[a-z0-9_]{2,}$"), QRegularExpression::CaseInsensitiveOption);
    // The prefixes pe, hi, id, ob and da are absent from the pattern because plain headings such
    // as Peso, Idade and Data would match. An accented letter stops the match, so "Número" counts
    // as a real heading while "Numero" does not.
    if (!nome.match(titulo).hasMatch()) return false;
    // Ordinary words that start like a prefix.
    static const QStringList palavrasComuns = {QStringLiteral("nuvem"), QStringLiteral("fluxo"), QStringLiteral("qtde")};
    // The pattern ignores letter case, so the heading is lowered before it is compared with these
    // words.
    return !palavrasComuns.contains(titulo.toLower());
}
