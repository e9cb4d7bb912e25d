#pragma once
// Small text routines used everywhere: trimming, padding, pieces, replacements and
// the folding of accented letters used by searches, file names and translation keys.
#include <QString>

// Leading and trailing spaces only (a tab stays).
QString TrimStr(const QString& texto);
// TrimStr, then spaces appended up to the length (a longer text is not cut).
QString CompletaEspacos(const QString& texto, int tamanho);
int ContaStr(const QString& texto, QChar c);
// Every occurrence of the character replaced by the text.
QString ReplaceAllStr(const QString& texto, QChar c, const QString& novo);
// Only the first occurrence of `antigo`.
QString ReplaceStr(const QString& texto, const QString& antigo, const QString& novo);
// The n-th piece (from 1) between separators; empty when there are fewer pieces.
QString PieceStr(const QString& texto, QChar separador, int n);
QString DeleteStr(const QString& texto, QChar c);
// The integer with leading zeros up to the width ("-" counts in the width as printf does).
QString StrZero(qint64 numero, int largura);
// Accented letters to their base letter (À..Ã, Ç, È..Ê, Ì..Î, Ò..Õ, Ù..Û and lower case);
// diaereses and everything else unchanged.
QString ChangeCharEsp(const QString& texto);
// ChangeCharEsp, then ª º ü ² & folded, then blanks and control characters trimmed.
QString RetiraCaracteresEspeciais(const QString& texto);
// The same folding with the degree sign as "o", without trimming.
QString RemoveAcentos(const QString& texto);
// Only the digits 0 to 9, in order.
QString SomenteNumeros(const QString& texto);
// Cut into pieces of `largura` characters joined by CR.
QString QuebraTexto(const QString& texto, int largura);

inline QString IifStr(bool flag, const QString& a, const QString& b) { return flag ? a : b; }
inline QString IfStr(bool flag, const QString& a) { return flag ? a : QString(); }
inline int IifInt(bool flag, int a, int b) { return flag ? a : b; }
inline qint64 IifInteiro(bool flag, qint64 a, qint64 b) { return flag ? a : b; }
inline double IifValor(bool flag, double a, double b) { return flag ? a : b; }
inline bool ContemFlags(quint32 a, quint32 b) { return (a & b) == b; }
inline int ContaCaracter(const QString& texto, QChar c) { return static_cast<int>(texto.count(c)); }
// n carriage returns.
inline QString RepeteCaracter(int n) { return n > 0 ? QString(n, QChar('\r')) : QString(); }
