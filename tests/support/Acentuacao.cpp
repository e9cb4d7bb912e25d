/*
 * Finds Portuguese words that lack an accent by comparing texts with spellings learnt earlier.
 * Texts are cut into words, accented words are stored under their mark-free lower-case form, and a
 * later word with the same form but another spelling is reported. Learning must therefore come
 * before checking; DicionarioDoPrograma does it from the message tables and then from the word
 * list. Apart from that, a walk over a widget tree gathers the texts such a check can be run on.
 */
#include "support/Acentuacao.h"

#include "ui/controls/TvdDBGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QWidget>

namespace {

// Words of Portuguese text: letters only ("&" of a shortcut removed first).
QStringList palavras(const QString& texto) {
    QString t = texto;
    // The shortcut sign goes first because it is no letter: "Có&digo" would otherwise be cut into
    // "Có" and "digo".
    t.remove(QLatin1Char('&'));
    // A run of anything but letters is one separator, so digits and punctuation vanish. A
    // combining mark is not a letter either: texts must come with composed letters, or "não" would
    // be cut after its "a".
    static const QRegularExpression separador(QStringLiteral("[^\\p{L}]+"));
    return t.split(separador, Qt::SkipEmptyParts);
}

// Pairs where both spellings are words (a verb form, a different word): never a missing accent.
const QStringList& ambiguas() {
    // Kept without marks and in lower case, since Aprende compares them with the output of
    // SemMarcas. A word listed here is not learnt, so FaltaAcento finds no entry to report it by.
    static const QStringList a = {
        "e",        "a",         "as",       "o",         "da",       "de",        "ha",       "se",       "nos",
        "por",      "pode",      "esta",     "estao",     "tem",      "vem",       "pais",     "publico",  "publica",
        "analise",  "calculo",   "numero",   "numeros",   "valido",   "valida",    "credito",  "debito",   "inicio",
        "duvida",   "pratica",   "fabrica",  "especifica", "copia",   "copias",    "medico",   "termino",  "continuo",
        "formula",  "formulas",  "porque",   "sabia",     "secretaria", "liquido", "deposito", "transito", "critica",
        "ultimo",   "ultima",    "historia", "media",     "medias",   "agua",      "avo",      "musica",   "pratico",
        "magoa",    "contem",    "mantem",   "retem",     "obtem",    "detem",     "provem",   "intervem", "seria",
        "serie",    "fotografo", "secretario", "diario",  "negocio",  "exercito",  "habito",   "dialogo",  "catalogo",
        "registro", "pelo",      "para",     "pera",      "pelos",    "ate",       "sai",      "sera"};
    return a;
}

// Lower-casing the right side keeps capitals from counting as marks: "Casa" gives "casa" on both
// sides, while "Ração" gives "racao" against "ração".
bool temMarca(const QString& palavra) { return SemMarcas(palavra) != palavra.toLower(); }

}  // namespace

QString SemMarcas(const QString& texto) {
    // Form D splits "ã" into "a" and a tilde, and "ç" into "c" and a cedilla, so dropping the
    // non-spacing marks leaves the plain letters.
    QString d = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r.toLower();
}

// An entry is learnt only if it passes the filters of Aprende: a mark, three letters or more, and
// no ambiguous base. A repeated entry just writes the same key again.
const QStringList& TDicionarioAcentos::PalavrasConhecidas() {
    static const QStringList p = {
        "você",       "vocês",       "são",         "não",         "atenção",     "terminação",  "instalação",  "instalações",
        "pendência",  "pendências",  "informação",  "informações", "ração",       "rações",      "gestação",    "lactação",
        "reprodução", "situação",    "descrição",   "observação",  "observações", "operação",    "operações",   "movimentação",
        "saída",      "saídas",      "código",      "códigos",     "período",     "períodos",    "relatório",   "relatórios",
        "índice",     "índices",     "máximo",      "mínimo",      "médio",       "própria",     "próprio",     "próxima",
        "próximo",    "também",      "já",          "até",         "após",        "será",        "última",      "últimos",
        "válida",     "inválida",    "inválido",    "usuário",     "usuários",    "funcionário", "funcionários", "município",
        "matrícula",  "leitão",      "leitões",     "raça",        "raças",       "fêmea",       "fêmeas",      "mês",
        "meses",      "três",        "cópia",       "cópias",      "segurança",   "configuração", "configurações", "opção",
        "opções",     "transferência", "ocorrência", "ocorrências", "previsão",   "início",      "número",      "genética",
        "lançamento", "lançamentos", "preço",       "preços",      "crechário",   "início",      "automático",  "automática",
        "diretório",  "padrão",      "padrões",     "cálculo",     "exclusão",    "inclusão",    "alteração",   "alterações",
        "conexão",    "versão",      "atualização", "publicação",  "obrigatório", "obrigatória", "necessário", "necessária",
        "possível",   "impossível",  "disponível",  "indisponível", "nível",      "série",       "sanitário",   "sanitária",
        "vacinação",  "medicação",   "dosagem",     "fórmula",     "análise",     "histórico",   "médica",      "veterinário",
        "ação",       "ações",       "função",      "funções",     "seleção",     "idade",       "cobrança",    "orçamento",
        "parâmetro",  "parâmetros",  "código",      "gráfico",     "gráficos",    "técnico",     "técnica",     "responsável"};
    return p;
}

void TDicionarioAcentos::Aprende(const QString& texto) {
    for (const QString& p : palavras(texto)) {
        if (!temMarca(p) || p.size() < 3) continue;
        const QString base = SemMarcas(p);
        if (ambiguas().contains(base)) continue;
        // One spelling is kept per base, the last one learnt. It is stored in lower case so that
        // the comparison in FaltaAcento ignores capitals.
        m_grafias.insert(base, p.toLower());
    }
}

QStringList TDicionarioAcentos::FaltaAcento(const QString& texto) const {
    QStringList r;
    for (const QString& p : palavras(texto)) {
        const QString minuscula = p.toLower();
        // "Terminaçao" has the key "terminacao"; if that leads to "terminação", the lower-cased
        // word differs and is reported. "TERMINAÇÃO" equals the stored form and passes, as does a
        // word with no entry.
        const auto it = m_grafias.constFind(SemMarcas(p));
        if (it == m_grafias.constEnd() || it.value() == minuscula) continue;
        r << p + QStringLiteral(" (") + it.value() + QLatin1Char(')');
    }
    return r;
}

// `janela` must not be null. Visibility of widgets is not checked, so hidden ones give their texts
// too, and a text found twice is listed twice.
QStringList TextosDaJanela(QWidget* janela) {
    QStringList r;
    auto junta = [&](const QObject* o, const QString& texto) {
        // Blank texts are dropped here, so the calls below pass on whatever a widget returns.
        if (!texto.trimmed().isEmpty()) r << o->objectName() + QStringLiteral(": ") + texto;
    };
    junta(janela, janela->windowTitle());
    QList<QWidget*> todos = janela->findChildren<QWidget*>();
    // findChildren goes down the whole tree but leaves out the window itself, whose own hint or
    // items count as well.
    todos.prepend(janela);
    for (QWidget* w : todos) {
        junta(w, w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w)) junta(w, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) junta(w, b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w)) junta(w, g->title());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) junta(w, t->tabText(i));
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) junta(w, c->itemText(i));
        // a header is part of its view, read there
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model() && !qobject_cast<QHeaderView*>(w)) {
            // a data grid paints its own headings; the others show their model's, the hidden columns none
            auto* g = qobject_cast<TvdDBGrid*>(w);
            // Null for a view that is not a QTableView, and then all its columns are read.
            auto* t = qobject_cast<QTableView*>(w);
            for (int i = 0; i < v->model()->columnCount(); ++i)
                if (!t || !t->isColumnHidden(i))
                    junta(w, g ? g->TituloColuna(i) : v->model()->headerData(i, Qt::Horizontal).toString());
            // Only the first column of the top-level rows is read: rowCount() without a parent
            // does not count a tree's nested items.
            if (qobject_cast<QListWidget*>(w) || qobject_cast<QTreeWidget*>(w))
                for (int i = 0; i < v->model()->rowCount(); ++i) junta(w, v->model()->index(i, 0).data().toString());
        }
    }
    return r;
}

// The four row macros must be defined before the .inc files are included, and a new kind of row
// there needs a definition here. #v turns the variable's name into a string, so the variable
// itself is not referenced.
const QList<TLinhaMensagem>& TabelaMensagens() {
    // the tables' rows expanded here as plain pairs
#define MSG(v, k, t) {#v, t},
#define MSG_ESP(v, k, t, m) {#v, t},
#define MSG_OUTRA(v, k, t) {#v, t},
#define MSG_ESP_OUTRA(v, k, t, m) {#v, t},
    static const QList<TLinhaMensagem> linhas = {
#include "core/text/MensagensVd.inc"
#include "core/text/MensagensMr.inc"
    };
#undef MSG
#undef MSG_ESP
#undef MSG_OUTRA
#undef MSG_ESP_OUTRA
    return linhas;
}

// Builds a new dictionary on each call. The word list comes last, so its spelling replaces one
// from the tables with the same base.
TDicionarioAcentos DicionarioDoPrograma() {
    TDicionarioAcentos d;
    for (const TLinhaMensagem& l : TabelaMensagens()) d.Aprende(QString::fromUtf8(l.texto));
    for (const QString& p : TDicionarioAcentos::PalavrasConhecidas()) d.Aprende(p);
    return d;
}
