/*
 * Normalises a report's date text, parses it and formats it in the farm's calendar, aborting after
 * a message when either step fails.
 */
#include "core/herd/DataRelatorio.h"

#include "core/herd/DatasRebanho.h"
#include "core/text/Mensagem.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"

QString FormataDataCalendarioRelatorio(const QString& texto, const QString& componente) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    // 12-03-2024 and 12.03.2024 both become 12/03/2024; the error message still shows the text as
    // received.
    t.replace(QLatin1Char('-'), QLatin1Char('/')).replace(QLatin1Char('.'), QLatin1Char('/'));
    const QDate data = TextoParaData(t);
    if (!data.isValid()) {
        // The blank belongs to the component name, so omitting it leaves no gap.
        const QString quem = componente.isEmpty() ? QString() : QStringLiteral(" ") + componente;
        ::MensagemErro(QStringLiteral("ERRO COM A DATA! [ ") + texto + quem + QStringLiteral(" ]"));
        throw EAbortSilencioso();
    }
    const QString r = FormataData(true, data);
    if (r.isEmpty()) {
        ::MensagemErro(QStringLiteral("ERRO AO FORMATAR DATA! [ FormataDataCalendario ]"));
        throw EAbortSilencioso();
    }
    return r;
}
