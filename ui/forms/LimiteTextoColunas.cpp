/*
 * Limits line edits to the length of the text columns they are saved into and strips control
 * characters as they are entered. LimitaEditsPelasColunas finds each edit's column, by the edit's
 * name or from the explicit list, and passes its length to limita, which also attaches the control
 * character filter. An unknown column has length 0, and such an edit is left untouched.
 */
#include "ui/forms/LimiteTextoColunas.h"

#include "core/db/ColunasTexto.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/TituloCampo.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace {
// A control character (a NUL pasted in) is refused where it was typed, with the field named,
// instead of failing the save or being dropped without a word.
void recusaControle(QLineEdit* e, const QString& coluna) {
    // The property marks an edit already connected, so limiting the same window again does not
    // show the message twice.
    if (!e || e->property("mirelRecusaControle").toBool()) return;
    e->setProperty("mirelRecusaControle", true);
    // textEdited is not emitted by setText, so the correction below does not call this handler
    // again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, coluna](const QString& texto) {
        const int codigo = CaractereDeControle(texto);
        if (codigo < 0) return;
        QString limpo;
        for (const QChar c : texto)
            if (CaractereDeControle(QString(c)) < 0) limpo += c;
        // Worked out before setText, which moves the cursor to the end. Pasting three characters
        // of which one is a control leaves the cursor at 3 - 1 = 2.
        const int posicao = e->cursorPosition() - int(texto.size() - limpo.size());
        e->setText(limpo);
        e->setCursorPosition(qMax(0, posicao));
        MensagemErro(MensagemCaractereDeControle(TituloPadraoCampo(coluna), codigo));
    });
}

// A bound lower than the column's, set by the form itself, stays.
void limita(QLineEdit* e, int tamanho, const QString& coluna) {
    if (!e || tamanho <= 0) return;
    if (tamanho < e->maxLength()) e->setMaxLength(tamanho);
    recusaControle(e, coluna);
}
}  // namespace

void LimitaEditsPelasColunas(QWidget* janela, TvdConnection& conexao, const QString& tabela, const QList<TColunaTexto>& outras) {
    if (!janela) return;
    // each table's schema read once
    QHash<QString, QHash<QString, int>> tamanhos;
    auto colunas = [&](const QString& t) -> const QHash<QString, int>& {
        const QString chave = t.trimmed().toUpper();
        auto it = tamanhos.find(chave);
        if (it == tamanhos.end()) {
            QHash<QString, int> lidos;
            try {
                lidos = TamanhosColunasTexto(conexao, t);
            } catch (const EvdErro& e) {
                GravaLogSQL(QStringLiteral("LimitaEditsPelasColunas: ") + e.Mensagem());
            }
            // A failed read is stored as an empty set too, so each table is tried and logged once
            // per call.
            it = tamanhos.insert(chave, lidos);
        }
        return *it;
    };
    if (!tabela.trimmed().isEmpty()) {
        for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
            const QString nome = e->objectName();
            if (nome.size() < 3 || !(nome.startsWith(QLatin1String("ed")) || nome.startsWith(QLatin1String("eb")))) continue;
            // "ednmLote" is looked up as "NMLOTE"; the message keeps the original spelling,
            // "nmLote".
            limita(e, colunas(tabela).value(nome.mid(2).toUpper(), 0), nome.mid(2));
        }
    }
    for (const TColunaTexto& o : outras)
        if (o.edit && !o.tabela.trimmed().isEmpty()) limita(o.edit, colunas(o.tabela).value(o.coluna.trimmed().toUpper(), 0), o.coluna.trimmed());
}
