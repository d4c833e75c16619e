-- Peripherals of a workstation per company: the scale's settings and those of the serial
-- bar-code reader of the payment-method window (the library reads only the reader's).
CREATE TABLE KORVA_PCP.PARAMETRO_BALANCA (
  CODIGO_EMPRESA        NUMBER(5) NOT NULL,
  ESTACAO               VARCHAR2(30) NOT NULL,   -- the workstation's name, upper case
  PORTA_BALANCA         VARCHAR2(20),
  BITS_SEGUNDOS_BALANCA NUMBER(6),
  PORTA_LEITOR          VARCHAR2(60),            -- "COM2", "ttyUSB0", a device path
  BITS_SEGUNDOS_LEITOR  NUMBER(6),               -- 2400, 4800, 9600, 14400, 19200, 38400
  BITS_DADOS_LEITOR     NUMBER(1),               -- 5 to 8
  BITS_PARADA_LEITOR    NUMBER(2,1),             -- 1, 1.5, 2
  PARIDADE_LEITOR       VARCHAR2(10),            -- "Nenhum", "Par", "Ímpar", "Marca", "Espaço"
  CONTROLE_FLUXO_LEITOR VARCHAR2(10),            -- "Nenhum", "Hardware", "Software"
  CONSTRAINT PK_PARAMETRO_BALANCA PRIMARY KEY (CODIGO_EMPRESA, ESTACAO)
);
