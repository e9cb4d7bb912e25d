CREATE OR ALTER PROCEDURE SP_FORMATDATE (
    DATA TIMESTAMP,
    MASCARA VARCHAR(100) CHARACTER SET WIN1252)
RETURNS (
    RDATA VARCHAR(100) CHARACTER SET WIN1252)
AS
/* Date or time as text by the program's masks, letters in any case: d dd (day),
   ddd dddd (week day name), m mm (month), mmm mmmm (month name), yy yyyy (year),
   h hh (hour), n nn (minute; m or mm right after an hour is a minute too), s ss
   (second), z zzz (millisecond), "/" and ":" as the separators of the regional
   settings; quoted texts and other characters are copied. */
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE C VARCHAR(1) CHARACTER SET WIN1252;
DECLARE VARIABLE ORIGINAL VARCHAR(1) CHARACTER SET WIN1252;
DECLARE VARIABLE ASPA VARCHAR(1) CHARACTER SET WIN1252;
DECLARE VARIABLE APOS_HORA SMALLINT;
DECLARE VARIABLE V INTEGER;
DECLARE VARIABLE PARTE VARCHAR(30) CHARACTER SET WIN1252;
BEGIN
  IF (DATA IS NULL) THEN
  BEGIN
    RDATA = NULL;
    SUSPEND;
    EXIT;
  END
  IF (MASCARA IS NULL OR TRIM(MASCARA) = '') THEN
    MASCARA = 'dd/mm/yyyy hh:nn:ss';
  RDATA = '';
  ASPA = '';
  APOS_HORA = 0;
  I = 1;
  WHILE (I <= CHAR_LENGTH(MASCARA)) DO
  BEGIN
    ORIGINAL = SUBSTRING(MASCARA FROM I FOR 1);
    C = UPPER(ORIGINAL);
    IF (ASPA <> '') THEN
    BEGIN
      IF (ORIGINAL = ASPA) THEN ASPA = ''; ELSE RDATA = RDATA || ORIGINAL;
      I = I + 1;
      CONTINUE;
    END
    IF (ORIGINAL = '''' OR ORIGINAL = '"') THEN
    BEGIN
      ASPA = ORIGINAL;
      I = I + 1;
      CONTINUE;
    END
    /* length of the run of the same letter */
    N = 1;
    WHILE (I + N <= CHAR_LENGTH(MASCARA) AND UPPER(SUBSTRING(MASCARA FROM I + N FOR 1)) = C) DO
      N = N + 1;
    PARTE = NULL;
    IF (C = 'Y') THEN
    BEGIN
      V = EXTRACT(YEAR FROM DATA);
      IF (N <= 2) THEN PARTE = LPAD(MOD(V, 100), 2, '0'); ELSE PARTE = LPAD(V, 4, '0');
      APOS_HORA = 0;
    END
    ELSE IF (C = 'M' AND APOS_HORA = 1 AND N <= 2) THEN
    BEGIN
      V = EXTRACT(MINUTE FROM DATA);
      IF (N = 1) THEN PARTE = V; ELSE PARTE = LPAD(V, 2, '0');
      APOS_HORA = 0;
    END
    ELSE IF (C = 'M') THEN
    BEGIN
      V = EXTRACT(MONTH FROM DATA);
      IF (N = 1) THEN PARTE = V;
      ELSE IF (N = 2) THEN PARTE = LPAD(V, 2, '0');
      ELSE IF (N = 3) THEN
        PARTE = DECODE(V, 1, 'jan', 2, 'fev', 3, 'mar', 4, 'abr', 5, 'mai', 6, 'jun',
                          7, 'jul', 8, 'ago', 9, 'set', 10, 'out', 11, 'nov', 'dez');
      ELSE
        PARTE = DECODE(V, 1, 'janeiro', 2, 'fevereiro', 3, 'março', 4, 'abril', 5, 'maio', 6, 'junho',
                          7, 'julho', 8, 'agosto', 9, 'setembro', 10, 'outubro', 11, 'novembro', 'dezembro');
      APOS_HORA = 0;
    END
    ELSE IF (C = 'D') THEN
    BEGIN
      V = EXTRACT(DAY FROM DATA);
      IF (N = 1) THEN PARTE = V;
      ELSE IF (N = 2) THEN PARTE = LPAD(V, 2, '0');
      ELSE IF (N = 3) THEN
        PARTE = DECODE(EXTRACT(WEEKDAY FROM DATA), 0, 'dom', 1, 'seg', 2, 'ter', 3, 'qua', 4, 'qui', 5, 'sex', 'sáb');
      ELSE IF (N = 4) THEN
        PARTE = DECODE(EXTRACT(WEEKDAY FROM DATA), 0, 'domingo', 1, 'segunda-feira', 2, 'terça-feira',
                       3, 'quarta-feira', 4, 'quinta-feira', 5, 'sexta-feira', 'sábado');
      ELSE
        PARTE = LPAD(EXTRACT(DAY FROM DATA), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM DATA), 2, '0') || '/' ||
                LPAD(EXTRACT(YEAR FROM DATA), 4, '0');
      APOS_HORA = 0;
    END
    ELSE IF (C = 'H') THEN
    BEGIN
      V = EXTRACT(HOUR FROM DATA);
      IF (N = 1) THEN PARTE = V; ELSE PARTE = LPAD(V, 2, '0');
      APOS_HORA = 1;
    END
    ELSE IF (C = 'N') THEN
    BEGIN
      V = EXTRACT(MINUTE FROM DATA);
      IF (N = 1) THEN PARTE = V; ELSE PARTE = LPAD(V, 2, '0');
    END
    ELSE IF (C = 'S') THEN
    BEGIN
      V = FLOOR(EXTRACT(SECOND FROM DATA));
      IF (N = 1) THEN PARTE = V; ELSE PARTE = LPAD(V, 2, '0');
    END
    ELSE IF (C = 'Z') THEN
    BEGIN
      V = FLOOR(EXTRACT(MILLISECOND FROM DATA));
      IF (N < 3) THEN PARTE = V; ELSE PARTE = LPAD(V, 3, '0');
    END
    IF (PARTE IS NULL) THEN
    BEGIN
      /* a separator or any other character: copied one at a time */
      RDATA = RDATA || ORIGINAL;
      I = I + 1;
    END
    ELSE
    BEGIN
      RDATA = RDATA || PARTE;
      I = I + N;
    END
  END
  SUSPEND;
END
